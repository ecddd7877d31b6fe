#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/TweenHandle.h"

namespace sky {

class GameObject;

// The animated title of the country-complete and next-country panels, on the panel: each time the panel is shown the
// title waits a second, then types its text while it swells and shrinks back, with the panel's sound.
class LevelCompleteFx : public Component {
 public:
  static constexpr float kDelaySeconds = 1;
  static constexpr float kEffectSeconds = 2;
  static constexpr float kScale = 1.2f;

  Ref<GameObject> LevelCompleteText;  // the title, with a text widget
  bool isNextCountry = false;         // on the next-country panel

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Effect();

  TweenHandle delay_;
};

}  // namespace sky
