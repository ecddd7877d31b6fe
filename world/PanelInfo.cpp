#include "world/PanelInfo.h"

#include "board/ScoreController.h"
#include "persistence/AutoSave.h"
#include "persistence/Data_LoaderController.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"
#include "services/LeaderBoardController.h"
#include "world/GameController.h"
#include "world/LevelManager.h"
#include "world/RotateController.h"

namespace sky {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string Localized(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
}

void ShowLocalized(const Ref<Text>& widget, const std::string& text) {
  if (!widget) return;
  widget->text = text;
  if (const LocalizationManager* manager = LocalizationManager::instance.get()) widget->font = manager->font;
}

void PlayTap() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

// The stored best time, or nothing when there is none or it does not read as a time.
std::optional<PlayTime> StoredBest(const std::string& nameKey) {
  const std::string key = Keys::BestTime(nameKey);
  if (!Data_LoaderController::HasKey(key)) return std::nullopt;
  return PlayTime::Parse(Data_LoaderController::GetString(key));
}

// A leaderboard button's action: the tap sound, then that leaderboard.
void BindLeaderboard(const Ref<Button>& button, const std::string& id) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([id] {
    PlayTap();
    if (LeaderBoardController* boards = LeaderBoardController::Instance.get()) boards->OpenLeaderBoard(id);
  });
}

// The player's rank on a leaderboard arrives from the leaderboard service; until it does the widget says so.
void AskRank(const Ref<Text>& widget) {
  if (widget) widget->text = PanelInfo::kRankPending;
}

// A level scene resuming its saved board takes up the saved play time; a fresh landmark starts from zero.
bool ResumesSavedBoard() {
  const AutoSave* save = AutoSave::Instance.get();
  const LevelManager* level = LevelManager::Instance.get();
  return save && save->isLoadSave && !(level && level->isLoadBuilLevel);
}

}  // namespace

void PanelInfo::Awake() {
  Instance = this;
  if (!ResumesSavedBoard()) return;
  const JsonSave& record = AutoSave::Instance->RecordFor(SceneManager::ActiveSceneName());
  if (HoldsGameToResume(record) && record.timeGame >= 0) startTimer = record.timeGame;
}

void PanelInfo::Update() {
  if (isStartTimer) startTimer += Time::smoothDeltaTime;
}

void PanelInfo::OpenPanel(const std::string& NameKey, const std::string& DescriptionKey,
                          const std::string& idLeaderBoard) {
  const PlayTime current = PlayTime::FromSeconds(startTimer);
  GameController::IsDisableTap = true;
  SetShown(PanelOpen, true);
  ShowLocalized(Description, Localized(DescriptionKey));
  ShowLocalized(Name, Localized(NameKey));
  SetShown(Options, false);
  SetShown(Ruller, false);
  ShowLocalized(TimeGame, Localized("TimeGameTxt") + ": " + current.Clock());

  best = StoredBest(NameKey).value_or(current);
  BindLeaderboard(OpenLeaderBoard, idLeaderBoard);
  if (current.totalMilliseconds() <= best.totalMilliseconds()) {
    best = current;
    ShowLocalized(BestTimeGame, Localized("RecordTxt") + ": " + current.Clock());
    SetShown(PlashkaRecordTime, true);
    if (LeaderBoardController* boards = LeaderBoardController::Instance.get())
      boards->SetLeaderBoard(static_cast<std::int64_t>(current.totalMilliseconds()), idLeaderBoard);
    Data_LoaderController::SetString(Keys::BestTime(NameKey), current.Standard());
  } else {
    SetShown(PlashkaRecordTime, false);
    ShowLocalized(BestTimeGame, Localized("RecordTxt") + ": " + best.Clock());
  }
  AskRank(YouRank);
}

void PanelInfo::ClosePanel() {
  SetShown(PanelOpen, false);
  SetShown(Options, true);
  SetShown(Ruller, true);
}

void PanelInfo::OpenPanelLevelComplete() {
  SetShown(PanelEndLevel, true);
  const RotateController* rotate = RotateController::Instance.get();
  ShowLocalized(LevelComlete, Localized("PassedTxt") + " " + (rotate ? rotate->KeyCountryName : std::string()));
  AskRank(RankLevelComplete);
  BindLeaderboard(RankLevelCompleteBtn, ScoreController::Instance ? ScoreController::Instance->idLeaderBoard : "");
}

void PanelInfo::OpenPanelNextCountry() { SetShown(PanelNextCountry, true); }

void PanelInfo::ClearTimer() { startTimer = 0; }

void PanelInfo::LoadMenu() { SceneManager::LoadScene(kMenuScene); }

bool PanelInfo::isPanelOpen() const { return PanelOpen && PanelOpen->activeInHierarchy(); }

}  // namespace sky
