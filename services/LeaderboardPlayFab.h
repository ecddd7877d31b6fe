#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The rating games' leaderboard: one statistic per board size, and this device's best height per size kept in the
// store ("MaxRecords", "MaxRecords7X7"). Until the game reaches a leaderboard service, each submission is written to
// the log as one line; the best heights are kept all the same.
class LeaderboardPlayFab : public Component {
 public:
  static inline Ref<LeaderboardPlayFab> Instance;
  static constexpr const char* kStatistic9x9 = "Rating Games Maximum";
  static constexpr const char* kStatistic7x7 = "Rating Games Maximum 7x7";

  bool is7X7 = false;            // scene value: the board is 7 by 7
  bool isMenu = false;           // scene value: the main menu's leaderboard
  std::int32_t MaxRecords = 0;   // best height submitted from this device for this board size
  bool isGameOver = false;

  void Awake() override;

  // A height in metres reached in the rating game: stored as the best height when it beats it.
  void SubmitScore(int playerScore);
  // The game is over: the best height is submitted once more and the leaderboard is shown.
  void GameOver();

  const char* statisticName() const { return is7X7 ? kStatistic7x7 : kStatistic9x9; }

 private:
  const char* bestKey() const;
};

}  // namespace sky
