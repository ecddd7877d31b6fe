#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Text;

// The games service's wrapper: signs the player in when its scene starts, shows the service's leaderboard screens,
// reports scores and fills a text with the player's rank. Every operation first asks for a sign-in when the player
// is not signed in, and goes on at once without waiting for it.
class GamesServiceManager : public Component {
 public:
  static inline Ref<GamesServiceManager> Instance;

  void Awake() override;
  void Start() override;

  void Authenticate();
  // A missing, empty or single-space identifier shows every leaderboard.
  void OpenLeaderBoard(const std::string& idLeaderBoard);
  void SetScoreToLeaderBoard(std::int64_t score, const std::string& idLeaderBoard);
  // "..." at once, then the localized rank line when the service knows the player's score; a reply that comes
  // after the text has gone with its scene is dropped.
  void GetRankPlayer(const std::string& idLeaderBoard, Ref<Text> textYouRank);

 private:
  void SignInFirst();
};

}  // namespace sky
