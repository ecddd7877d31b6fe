#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/files/Loaded.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

class NicknamePanel;
class GameObject;
class OnlineLeaderboard;
class Scene;
class Text;
class Transform;

inline constexpr const char* kLeaderboardPanelsFile = "content/leaderboardpanels.json";

// The widgets of the leaderboard pieces: the rank line, the panel (list, own row, board-size tabs, close button,
// the nickname panel inside it) and the row template, with the medal colours of the top three rows.
struct LeaderboardPanelLayout {
  std::vector<WidgetLayout> ui;
  WidgetLayout row;
  Color32 medals[3];
  float rowSpacing = 10;
};

Loaded<LeaderboardPanelLayout> ReadLeaderboardPanelLayout(std::string_view text,
                                                          const std::string& file = kLeaderboardPanelsFile);
LeaderboardPanelLayout LoadLeaderboardPanelLayout();
// The data check: the file reads cleanly and holds every widget the builder wires.
std::vector<DataProblem> CheckLeaderboardPanelData(const std::string& assetsFolder);

// What the builder made, for the scene to wire further.
struct LeaderboardPieces {
  Ref<GameObject> panel;    // LeaderBoardPanel
  Ref<GameObject> youRank;  // the rank line of the game screen
  Ref<GameObject> tabs;     // the board-size buttons, shown in the menu
};

// Builds the leaderboard widgets under `canvas` and gives `board` and `nickname` their scene values: the panel, its
// rows' container and template, the own row, the rank line (in rating games), the nickname panel, field and message.
// `onClose` runs after the tap sound when the panel's close button is pressed (default: the panel hides).
// Call it inside the scene's build, before the components wake.
LeaderboardPieces BuildLeaderboardPanel(Scene& scene, Transform& canvas, OnlineLeaderboard& board,
                                        NicknamePanel& nickname, std::function<void()> onClose = {});

// The leaderboard services of a scene, in the order they must start: the games-service wrapper and its facade, then
// the leaderboard service's login (before anything of the scene submits a height).
void AddLeaderboardServices(GameObject& holder);

}  // namespace sky
