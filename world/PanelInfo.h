#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/PlayTime.h"

namespace sky {

class Button;
class GameObject;
class Text;

// The panels of a level scene and its play timer. The timer counts the seconds spent on the current landmark while
// isStartTimer is set (the pause panel clears it) and is saved and restored with the board. The end-of-landmark
// panel shows the landmark, the time taken and the best time, keeps a new best time and posts it to the landmark's
// leaderboard; two more panels announce a completed country and an unlocked next country.
class PanelInfo : public Component {
 public:
  static constexpr const char* kMenuScene = "Main";

  static inline Ref<PanelInfo> Instance;

  Ref<GameObject> PanelOpen;  // the end-of-landmark panel
  Ref<GameObject> Ruller;     // hidden while the end-of-landmark panel is open
  Ref<GameObject> Options;
  Ref<Text> Name;
  Ref<Text> Description;
  Ref<Text> TimeGame;
  Ref<Text> BestTimeGame;
  Ref<Button> OpenLeaderBoard;
  Ref<GameObject> PlashkaRecordTime;  // the new-record badge
  float startTimer = 0;               // seconds
  bool isStartTimer = true;
  PlayTime best;
  Ref<Text> YouRank;
  Ref<GameObject> PanelEndLevel;  // the country-complete panel
  Ref<Text> LevelComlete;
  Ref<Text> RankLevelComplete;
  Ref<Button> RankLevelCompleteBtn;
  Ref<GameObject> PanelNextCountry;
  // Shows a landmark's 3D model on the end-of-landmark panel (by its model name); set by the scene.
  std::function<void(const std::string& model)> ShowModel;

  void Awake() override;
  void Update() override;

  void OpenPanel(const std::string& NameKey, const std::string& DescriptionKey, const std::string& idLeaderBoard);
  // The same panel for a landmark finished before the board was saved: the time it was left with and the best time
  // are shown, and nothing is stored or posted, since its completion was recorded when it happened.
  void ReopenPanel(const std::string& NameKey, const std::string& DescriptionKey, const std::string& idLeaderBoard);
  // Hides the end-of-landmark panel and brings back the ruler and the options button.
  void ClosePanel();
  void OpenPanelLevelComplete();
  void OpenPanelNextCountry();
  void ClearTimer();
  void LoadMenu();

  // What the rank widgets show until a rank arrives.
  static constexpr const char* kRankPending = "...";

 private:
  void ShowEndOfLandmark(const std::string& NameKey, const std::string& DescriptionKey,
                         const std::string& idLeaderBoard, bool recordsTime);
};

}  // namespace sky
