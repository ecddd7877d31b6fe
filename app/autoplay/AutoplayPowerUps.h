#pragma once

namespace sky {

class ScenarioRunner;

// The bot's way out of a lost board: on the pre-game-over panel (or the game screen) it strikes a cube out with the
// axe pick or replaces the offered figures, taking turns while both have uses left, through the same controls and
// pointer path as a player.
class AutoplayPowerUps {
 public:
  static constexpr int kStrikeTargetsTried = 3;

  explicit AutoplayPowerUps(ScenarioRunner& runner) : runner_(runner) {}

  enum class Used { None, AxePick, Replacement };

  // Uses one power-up; None when no use is left, or no control or target the bot could reach.
  Used UseOne();
  // A fresh player's uses, stored for the next game.
  static void StoreFirstRunCounts();

 private:
  bool Strike();
  bool Replace();

  ScenarioRunner& runner_;
  bool axeNext_ = true;
};

}  // namespace sky
