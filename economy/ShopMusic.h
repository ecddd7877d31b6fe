#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "presentation/EventManager.h"

namespace sky {

class Animator;
class Button;
class Text;

// One track of the shop's music tab: buys it with coins (or, for a daily-reward track, points to the daily prizes),
// plays and stops it. Every shown item follows the event "CheckMusic", so a change of the selected or owned tracks
// refreshes them all. Only an owned track can be played: its buttons are hidden while it is not owned.
class ShopMusic : public Component {
 public:
  static constexpr const char* kPlayingState = "MusicAnim";
  static constexpr const char* kIdleState = "Idle";

  std::int32_t Price = 0;
  std::int32_t IdMusic = 0;
  Ref<Button> BuyBtn;
  Ref<Button> DailyBtn;
  Ref<Button> PlayBtn;
  Ref<Button> StopBtn;
  Ref<Animator> animMusic;
  Ref<Text> PriceTxt;  // may be absent
  bool isDailyReward = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Buy();
  void PlayMusic();
  void StopMusic();
  void CheckMusic();

  bool owned() const;

 private:
  void PlayState(const char* state);

  EventManager::PlainRegistration listening_;
};

}  // namespace sky
