#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace sky {

class GameObject;
class Text;
namespace leaderboard {
struct PlayerLeaderboardEntry;
struct LeaderboardError;
}  // namespace leaderboard

// The rating games' leaderboard: one statistic per board size on the leaderboard service, and this device's best
// height per size in the store ("MaxRecords", "MaxRecords7X7"). During a rating game every submission refreshes the
// player's rank line; at game over the panel shows the top 50 and the player's own row (from the rows around the
// player when the player is not among them); in the menu every opening rebuilds the rows.
// Each leaderboard request is numbered: only the replies of the latest one are shown, so a quick switch between the
// board sizes never ends with the older size's reply (or an empty list). Replies that come after this component has
// gone with its scene are dropped.
class OnlineLeaderboardRow;

class OnlineLeaderboard : public Component {
 public:
  static inline Ref<OnlineLeaderboard> Instance;
  static constexpr const char* kStatistic9x9 = "Rating Games Maximum";
  static constexpr const char* kStatistic7x7 = "Rating Games Maximum 7x7";
  static constexpr int kTopCount = 50;
  static constexpr const char* kSubmitted = "Successfully submitted high score";
  static constexpr const char* kOwnEntry = "item.Profile.PlayerId == PlayerId";

  Ref<GameObject> LeaderBoardPanel;
  Ref<GameObject> Content;  // the rows' container
  Template rowTemplate;     // a row object carrying a OnlineLeaderboardRow
  Ref<Text> CurrentRank;    // may be absent
  Ref<Text> CurrentPlayerRank;
  Ref<Text> CurrentPlayerNick;
  Ref<Text> CurrentPlayerScore;
  bool is7X7 = false;   // scene value in rating games; set by Open7x7 / Open9x9 in the menu
  bool isMenu = false;  // scene value
  std::int32_t MaxRecords = 0;
  bool isGameOver = false;
  std::string PlayerId;
  bool isOpenLeaderboard = false;
  std::vector<Ref<GameObject>> listLeader;

  void Awake() override;
  void Start() override;

  void SubmitScore(int playerScore);
  void GameOver();
  void Open7x7();
  void Open9x9();
  void OpenLeaderboard();
  void RequestLeaderboard();
  void GetRank() { RequestLeaderboard(); }
  // The player has just chosen a name: the rows that show the player's id show the name at once.
  void ShowOwnName(const std::string& name);

  const char* statisticName() const { return is7X7 ? kStatistic7x7 : kStatistic9x9; }
  std::uint64_t latestRequest() const { return latestRequest_; }

 private:
  const char* bestKey() const;
  int StartHeight() const;
  void ShowTopList(std::uint64_t request, const std::vector<leaderboard::PlayerLeaderboardEntry>& entries);
  void AddRow(const leaderboard::PlayerLeaderboardEntry& entry);
  bool ShowOwnEntry(const leaderboard::PlayerLeaderboardEntry& entry);
  void RequestOwnRow(std::uint64_t request);
  void ClearMenuRows();
  void ClearOwnRow();
  bool isCurrent(std::uint64_t request) const { return request == latestRequest_; }

  std::vector<Ref<OnlineLeaderboardRow>> ownRows_;  // rows of the shown list that are the player's

  std::uint64_t latestRequest_ = 0;
  int startHeight_ = 0;  // the height the scene starts at: 0, or that of the resumed save
};

}  // namespace sky
