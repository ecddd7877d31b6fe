#include "presentation/RewardEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sky {
namespace {

constexpr float kSparkSeconds = 1.2f;
constexpr float kCoinSize = 64;

}  // namespace

void RewardEffects::Burst(const char* name, Vector3 at, float radius, Color colour, int count, float speed) {
  GameObject* object = NewObject(name);
  object->transform().SetPosition(at);
  auto& sparks = object->AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.duration = 0.2f;
  sparks.burstCount = count;
  sparks.shapeRadius = radius;
  sparks.startLifetime = {0.5f, kSparkSeconds};
  sparks.startSpeed = {speed * 0.5f, speed};
  sparks.startSize = {0.12f, 0.3f};
  sparks.startColor = colour;
  sparks.gravityModifier = 0.6f;
  sparks.endSizeScale = 0.3f;
  sparks.Play();
  Destroy(object, kSparkSeconds + 0.3f);
}

void RewardEffects::LineCompleted(Vector3 first, Vector3 last) {
  ++linesBurst_;
  const Vector3 middle = (first + last) * 0.5f;
  Burst("LineSparks", middle + Vector3(0, 0.6f, 0), glm::length(last - first) * 0.5f + 0.3f, look.lineSpark, 40, 4);
}

void RewardEffects::FloorCompleted(Vector3 centre) {
  ++floorsBurst_;
  Burst("FloorSparks", centre, 3, look.floorSpark, 120, 9);
}

void RewardEffects::CoinsEarned(Vector3 at, int count) {
  const Camera* camera = Camera::main.get();
  if (!camera || !coinIcon || count <= 0) return;
  const Vector3 screen = camera->WorldToScreenPoint(at);
  if (screen.z <= 0) return;
  const int shown = std::min(count, look.coinsShownAtMost);
  // The coins of one reward leave side by side, so that they read as so many.
  for (int i = 0; i < shown; ++i) {
    const float side = (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * kCoinSize * 0.6f;
    FlyCoin(Vector2(screen.x + side, screen.y), static_cast<float>(i) * look.coinStagger);
  }
}

// The coin is a child of the counter's icon, so it is drawn over the icon and lands on its centre wherever the
// counter stands; it starts at the icon's local point under the place the coin was earned.
void RewardEffects::FlyCoin(Vector2 fromScreen, float delay) {
  RectTransform* icon = coinIcon.get();
  const Vector2 start = icon->ScreenToLocalPoint(fromScreen) - icon->ScreenToLocalPoint(icon->screenCenter());
  GameObject* coin = NewObject("FlyingCoin", &icon->transform());
  auto& rect = coin->AddComponent<RectTransform>();
  rect.sizeDelta = {kCoinSize, kCoinSize};
  rect.anchoredPosition = start;
  auto& image = coin->AddComponent<Image>();
  image.sprite = "Coin";
  image.color = Color(1, 0.79f, 0.29f, 1);
  image.raycastTarget = false;
  ++coinsInFlight_;
  Ref<RectTransform> flying = &rect;
  Tweens::Value(*coin, 0, 1, look.coinSeconds + delay, [flying, start, delay, total = look.coinSeconds + delay](float t) {
         RectTransform* r = flying.get();
         if (!r) return;
         const float moved = std::clamp((t * total - delay) / (total - delay), 0.f, 1.f);
         // Out of the board in an arc, quickening into the counter.
         const float eased = moved * moved;
         const Vector2 lift(0, 120 * std::sin(moved * 3.14159265f));
         r->anchoredPosition = start * (1 - eased) + lift;
       })
      .OnComplete([self = Ref<RewardEffects>(this), flying] {
        if (flying) Destroy(&flying->gameObject());
        if (self) self->Land();
      });
}

void RewardEffects::Land() {
  --coinsInFlight_;
  ++coinsLanded_;
  RectTransform* icon = coinIcon.get();
  if (!icon) return;
  Transform& t = icon->transform();
  Tweens::Kill(t, /*complete=*/true);
  const Vector3 rest = t.localScale();
  t.SetLocalScale(rest * look.counterPop);
  Tweens::Scale(t, rest, 0.15f);
}

}  // namespace sky
