/*
 * Times the play of a landmark and fills the panels shown when a landmark or a country is
 * finished. Awake may take up a saved time, Update adds to it while isStartTimer is set, and the
 * end panel compares the result with the best time in GameStore. OpenPanel and ReopenPanel share
 * one routine and differ only in whether a record is stored and sent to the leaderboard. Ranks are
 * requested from the games service, which is handed the text widget to fill.
 */
#include "world/PanelInfo.h"

#include "persistence/AutoSave.h"
#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SoundController.h"
#include "services/GamesServiceManager.h"
#include "services/LeaderBoardController.h"
#include "world/BoardLink.h"
#include "world/GameController.h"
#include "world/LevelManager.h"
#include "world/RotateController.h"

namespace sky {
namespace {

void ShowPanelPart(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string PanelText(const std::string& key) {
  const LocalizationManager* manager = LocalizationManager::instance.get();
  return manager ? manager->GetLocalizedValue(key) : LocalizationManager::kMissingText;
}

void ShowPanelText(const Ref<Text>& widget, const std::string& text) {
  if (!widget) return;
  widget->text = text;
  if (const LocalizationManager* manager = LocalizationManager::instance.get()) widget->font = manager->font;
}

void PanelTap() {
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

// The stored best time, or nothing when there is none or it does not read as a time.
std::optional<PlayTime> StoredBestTime(const std::string& nameKey) {
  const std::string key = Keys::BestTime(nameKey);
  if (!GameStore::HasKey(key)) return std::nullopt;
  return PlayTime::Parse(GameStore::GetString(key));
}

// A leaderboard button's action: the tap sound, then that leaderboard.
void BindLeaderboardButton(const Ref<Button>& button, const std::string& id) {
  if (!button) return;
  // The button is bound again at each opening; without clearing the old listeners one tap would
  // open several leaderboards.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([id] {
    PanelTap();
    if (LeaderBoardController* boards = LeaderBoardController::Instance.get()) boards->OpenLeaderBoard(id);
  });
}

// The player's rank on a leaderboard arrives from the games service; until it does the widget says so.
void AskPanelRank(const Ref<Text>& widget, const std::string& idLeaderBoard) {
  // The pending text goes in before the request, so it cannot overwrite a rank that arrives at
  // once.
  if (widget) widget->text = PanelInfo::kRankPending;
  if (GamesServiceManager* service = GamesServiceManager::Instance.get()) service->GetRankPlayer(idLeaderBoard, widget);
}

// A level scene resuming its saved board takes up the saved play time; a fresh landmark starts from zero.
bool LevelResumesSavedBoard() {
  const AutoSave* save = AutoSave::Instance.get();
  const LevelManager* level = LevelManager::Instance.get();
  // isLoadBuilLevel wins over isLoadSave: when the menu has asked for a particular landmark, the
  // saved time is not used.
  return save && save->isLoadSave && !(level && level->isLoadBuilLevel);
}

}  // namespace

void PanelInfo::Awake() {
  Instance = this;
  if (!LevelResumesSavedBoard()) return;
  // AutoSave needs no null test here, since LevelResumesSavedBoard returns true only when it
  // exists.
  const JsonSave& record = AutoSave::Instance->RecordFor(SceneManager::ActiveSceneName());
  // A record without a game to resume, or with a negative time, leaves the timer at its starting
  // value.
  if (HoldsGameToResume(record) && record.timeGame >= 0) startTimer = record.timeGame;
}

void PanelInfo::Update() {
  if (isStartTimer) startTimer += Time::smoothDeltaTime;
}

void PanelInfo::OpenPanel(const std::string& NameKey, const std::string& DescriptionKey,
                          const std::string& idLeaderBoard) {
  ShowEndOfLandmark(NameKey, DescriptionKey, idLeaderBoard, /*recordsTime=*/true);
}

// Shows the same panel for the current timer but writes nothing, so a time is not submitted a
// second time.
void PanelInfo::ReopenPanel(const std::string& NameKey, const std::string& DescriptionKey,
                            const std::string& idLeaderBoard) {
  ShowEndOfLandmark(NameKey, DescriptionKey, idLeaderBoard, /*recordsTime=*/false);
}

void PanelInfo::ShowEndOfLandmark(const std::string& NameKey, const std::string& DescriptionKey,
                                  const std::string& idLeaderBoard, bool recordsTime) {
  // The time is taken once, so the clock text, the comparison and the stored record agree even if
  // the timer is still running.
  const PlayTime current = PlayTime::FromSeconds(startTimer);
  GameController::IsDisableTap = true;
  ShowPanelPart(PanelOpen, true);
  ShowPanelText(Description, PanelText(DescriptionKey));
  ShowPanelText(Name, PanelText(NameKey));
  ShowPanelPart(Options, false);
  ShowPanelPart(Ruller, false);
  ShowPanelText(TimeGame, PanelText("TimeGameTxt") + ": " + current.Clock());

  // With no readable stored time the current one stands in as best, so a first finish passes the
  // test below as a record.
  best = StoredBestTime(NameKey).value_or(current);
  BindLeaderboardButton(OpenLeaderBoard, idLeaderBoard);
  // A tie counts as a record. Against a best of 90000 ms, a run of 85000 or 90000 shows the record
  // plate, while 95000 hides it and shows the old best.
  if (current.totalMilliseconds() <= best.totalMilliseconds()) {
    best = current;
    ShowPanelText(BestTimeGame, PanelText("RecordTxt") + ": " + current.Clock());
    ShowPanelPart(PlashkaRecordTime, true);
    if (recordsTime) {
      if (LeaderBoardController* boards = LeaderBoardController::Instance.get())
        boards->SetLeaderBoard(static_cast<std::int64_t>(current.totalMilliseconds()), idLeaderBoard);
      // The time is stored in the Standard form, which StoredBestTime parses at the next finish,
      // and not in the Clock form shown on the panel.
      GameStore::SetString(Keys::BestTime(NameKey), current.Standard());
    }
  } else {
    ShowPanelPart(PlashkaRecordTime, false);
    ShowPanelText(BestTimeGame, PanelText("RecordTxt") + ": " + best.Clock());
  }
  AskPanelRank(YouRank, idLeaderBoard);
}

// Does not give the board its pointer back: IsDisableTap stays as ShowEndOfLandmark set it until
// GameController::ReleaseTaps works it out again.
void PanelInfo::ClosePanel() {
  ShowPanelPart(PanelOpen, false);
  ShowPanelPart(Options, true);
  ShowPanelPart(Ruller, true);
}

void PanelInfo::OpenPanelLevelComplete() {
  ShowPanelPart(PanelEndLevel, true);
  const RotateController* rotate = RotateController::Instance.get();
  // Without a RotateController the country name is empty and only the localized phrase is shown.
  ShowPanelText(LevelComlete, PanelText("PassedTxt") + " " + (rotate ? rotate->KeyCountryName : std::string()));
  const std::string country = BoardLink::Current().CountryLeaderboard();
  AskPanelRank(RankLevelComplete, country);
  BindLeaderboardButton(RankLevelCompleteBtn, country);
}

void PanelInfo::OpenPanelNextCountry() { ShowPanelPart(PanelNextCountry, true); }

// Leaves isStartTimer alone, so a running timer goes on counting from zero.
void PanelInfo::ClearTimer() { startTimer = 0; }

void PanelInfo::LoadMenu() { SceneManager::LoadScene(kMenuScene); }

}  // namespace sky
