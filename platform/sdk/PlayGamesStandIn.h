#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"

namespace sky {
class Engine;
class GameObject;
}  // namespace sky

namespace sky::playgames {

// The player's own score on a leaderboard and its rank (1 is the best).
struct PlayerScore {
  std::int64_t value = 0;
  int rank = 0;
};

// The games-service client of a build without the real one: sign-in of the local player, score reports kept per
// leaderboard (the highest value, in a file of the data folder, so they survive restarts), its own leaderboard
// screens (a panel on top of everything listing each leaderboard with the player's score and rank) and the player's
// rank. Replies come at the start of a later frame, never within the call. One client per engine, made on first use.
class PlayGamesStandIn final : public EngineSystem {
 public:
  static constexpr const char* kStateFile = "play-games.state";
  static constexpr int kSortingOrder = 29000;

  explicit PlayGamesStandIn(Engine& engine);
  ~PlayGamesStandIn() override;
  static PlayGamesStandIn& Of(Engine& engine);
  static PlayGamesStandIn& Current();

  void Activate() { activated_ = true; }  // becomes the social platform
  bool activated() const { return activated_; }
  void SetDebugLogEnabled(bool enabled) { debugLog_ = enabled; }
  bool debugLogEnabled() const { return debugLog_; }

  // The leaderboards the game knows, by id, with the title its screens show.
  void RegisterLeaderboard(const std::string& id, const std::string& title);

  void Authenticate(std::function<void(bool)> onDone);
  bool IsAuthenticated() const { return signedIn_; }
  // Kept when signed in (the highest value stays); the reply says whether it was.
  void ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> onDone);
  void ShowLeaderboardUI();                       // every registered leaderboard
  void ShowLeaderboardUI(const std::string& id);  // one
  // Scores centred on the player, one row, public, all time: the player's own record, when there is one.
  void LoadScores(const std::string& id, std::function<void(std::optional<PlayerScore>)> onLoaded);

  // Steering and inspection.
  void SetSignInFails(bool fail) { signInFails_ = fail; }
  void SetOtherPlayerScores(const std::string& id, std::vector<std::int64_t> scores);
  std::optional<std::int64_t> BestScore(const std::string& id) const;
  std::optional<PlayerScore> OwnScore(const std::string& id) const;
  int signInsAsked() const { return signInsAsked_; }
  int reportsKept() const { return reportsKept_; }
  // The leaderboard shown on screen: "" for all of them; nothing while no screen is shown.
  std::optional<std::string> shownLeaderboard() const;
  void CloseLeaderboardUI();
  std::size_t pendingReplies() const { return pending_.size(); }

  void OnStage(FrameStage stage) override;

 private:
  struct Reply {
    std::uint64_t frame;
    std::function<void()> deliver;
  };
  struct Board {
    std::string title;
    std::optional<std::int64_t> best;
    std::vector<std::int64_t> others;
  };
  void Queue(std::function<void()> deliver);
  void Load();
  void Save() const;
  void OpenPanel(const std::string& id);
  std::string RowText(const std::string& id, const Board& board) const;

  std::string path_;
  std::map<std::string, Board> boards_;
  std::vector<std::string> order_;  // registration order, for the screen of all leaderboards
  std::deque<Reply> pending_;
  bool activated_ = false;
  bool debugLog_ = false;
  bool signedIn_ = false;
  bool signingIn_ = false;
  bool signInFails_ = false;
  int signInsAsked_ = 0;
  int reportsKept_ = 0;
  std::optional<std::string> shown_;
  Ref<GameObject> panel_;
};

}  // namespace sky::playgames
