/*
 * Subscribes to the events of the animator on its own object and hides that object at the end
 * event; without an animator, nothing is subscribed.
 */
#include "board/AxeAnimation.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

namespace sky {

void AxeAnimation::Awake() {
  Animator* animator = GetComponent<Animator>();
  if (!animator) return;
  animationEvents_ = animator->onEvent.Subscribe([this](const std::string& name) {
    if (name == kEndEvent) DisableAxe();
  });
}

void AxeAnimation::DisableAxe() { gameObject().SetActive(false); }

}  // namespace sky
