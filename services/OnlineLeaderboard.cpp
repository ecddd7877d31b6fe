#include "services/OnlineLeaderboard.h"

#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "board/core/BoardGame.h"
#include "board/core/GameRecord.h"
#include "persistence/AutoSave.h"
#include "persistence/GameStore.h"
#include "persistence/JsonSave.h"
#include "persistence/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/sdk/LeaderboardClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/OnlineLeaderboardRow.h"
#include "services/LeaderboardErrors.h"
#include "services/ServiceTexts.h"

namespace sky {
namespace {

using namespace leaderboard;

LeaderboardService& Service() { return LeaderboardClient::Current().service(); }

void SetPlainText(const Ref<Text>& text, const std::string& value) {
  if (Text* shown = text.get()) {
    shown->richText = false;  // names of other players are never read as markup
    shown->text = value;
  }
}

std::string Metres(std::int32_t value) { return std::to_string(value) + service_texts::Localized("MetrText"); }

// Shows the object and every hidden holder between it and `top` (a medal on its backing).
void ShowUpTo(GameObject& object, const GameObject& top) {
  for (GameObject* at = &object; at && at != &top;) {
    at->SetActive(true);
    Transform* parent = at->transform().parent();
    at = parent ? &parent->gameObject() : nullptr;
  }
}

// A medal in a deeper shade of its row's colour, so that it stands out on the row it sits on.
Color MedalOn(const Color& row) {
  constexpr float kShade = 0.62f;
  return Color(row.r * kShade, row.g * kShade, row.b * kShade, 1);
}

// The record of the game being played when it stands at `height`, for the online service to replay; nothing for a
// height the game does not stand at (the best of an earlier game, sent again at game over).
std::string RecordOfThisGameAt(int height) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  const Board* board = Board::Instance.get();
  if (!spawner || !board || !spawner->recorder().recording()) return {};
  if (board->floorCount() * core::BoardGame::kHeightPerFloor != height) return {};
  return core::EncodeGameRecord(spawner->recorder().record());
}

std::string ShownName(const PlayerLeaderboardEntry& entry) {
  return entry.DisplayName.empty() ? entry.PlayFabId : entry.DisplayName;
}

}  // namespace

// The best height is read at creation, not only at scene start: a board rebuilt at scene start may complete floors
// and submit before this component's start, and a best of 0 would then let that lower height overwrite the stored one.
void OnlineLeaderboard::Awake() {
  Instance = this;
  MaxRecords = GameStore::GetInt(bestKey());
  startHeight_ = StartHeight();
}

const char* OnlineLeaderboard::bestKey() const { return is7X7 ? Keys::MaxRecords7X7 : Keys::MaxRecords; }

void OnlineLeaderboard::Start() {
  if (CurrentRank) CurrentRank->font = service_texts::LocalizationFont();
  MaxRecords = GameStore::GetInt(bestKey());
  if (!isMenu) SubmitScore(startHeight_);
}

// A resumed game puts its restored height on the leaderboard at once, a new one 0. Read at creation, while the save
// the board will resume in its start is still marked as the one to resume.
int OnlineLeaderboard::StartHeight() const {
  AutoSave* save = AutoSave::Instance.get();
  if (isMenu || !save || !save->isLoadSave) return 0;
  const JsonSave& record = save->RecordFor(SceneManager::ActiveSceneName());
  return HoldsGameToResume(record) ? record.floor * 4 : 0;
}

void OnlineLeaderboard::SubmitScore(int playerScore) {
  UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({statisticName(), playerScore, RecordOfThisGameAt(playerScore)});
  Service().UpdatePlayerStatistics(
      request,
      [self = Ref<OnlineLeaderboard>(this)](const UpdatePlayerStatisticsResult&) {
        Debug::Log(kSubmitted);
        if (self && self->isGameOver) self->OpenLeaderboard();
      },
      playfab_log::LogFailedCall);
  if (!isGameOver) RequestLeaderboard();
  if (MaxRecords < playerScore) {
    GameStore::SetInt(bestKey(), playerScore);
    MaxRecords = playerScore;
  }
}

void OnlineLeaderboard::GameOver() {
  SubmitScore(MaxRecords);
  if (GameObject* panel = LeaderBoardPanel.get()) panel->SetActive(true);
  isGameOver = true;
}

void OnlineLeaderboard::Open7x7() {
  is7X7 = true;
  isOpenLeaderboard = false;
  OpenLeaderboard();
}

void OnlineLeaderboard::Open9x9() {
  is7X7 = false;
  isOpenLeaderboard = false;
  OpenLeaderboard();
}

// Every opening starts from an empty own row (and, in the menu, no rows): nothing of the other board size stays.
void OnlineLeaderboard::OpenLeaderboard() {
  if (isOpenLeaderboard) return;
  if (GameObject* panel = LeaderBoardPanel.get()) panel->SetActive(true);
  ClearOwnRow();
  if (isMenu) ClearMenuRows();
  RequestLeaderboard();
}

void OnlineLeaderboard::RequestLeaderboard() {
  const std::uint64_t request = ++latestRequest_;
  const Ref<OnlineLeaderboard> self = this;
  const std::string statistic = statisticName();
  Service().GetAccountInfo(
      {},
      [self, request, statistic](const GetAccountInfoResult& account) {
        if (!self || !self->isCurrent(request)) return;
        self->PlayerId = account.AccountInfo.PlayFabId;
        GetLeaderboardRequest top;
        top.StatisticName = statistic;
        top.StartPosition = 0;
        top.MaxResultsCount = kTopCount;
        Service().GetLeaderboard(
            top,
            [self, request](const GetLeaderboardResult& reply) {
              if (self && self->isCurrent(request)) self->ShowTopList(request, reply.Leaderboard);
            },
            playfab_log::LogFailedCall);
      },
      playfab_log::LogFailedCall);
}

void OnlineLeaderboard::ShowTopList(std::uint64_t request, const std::vector<PlayerLeaderboardEntry>& entries) {
  if (isMenu) ClearMenuRows();
  if (isOpenLeaderboard) return;
  bool found = false;
  for (const PlayerLeaderboardEntry& entry : entries) {
    if (isGameOver || isMenu) {
      isOpenLeaderboard = true;
      AddRow(entry);
    }
    if (entry.Profile.PlayerId == PlayerId) {
      Debug::Log(kOwnEntry);
      found = ShowOwnEntry(entry) || found;
    }
  }
  if (!found) RequestOwnRow(request);
}

void OnlineLeaderboard::AddRow(const PlayerLeaderboardEntry& entry) {
  if (!rowTemplate || !Content) return;
  GameObject* row = Instantiate(rowTemplate, &Content->transform());
  if (isMenu) listLeader.emplace_back(row);
  OnlineLeaderboardRow* item = row->GetComponent<OnlineLeaderboardRow>();
  if (!item) return;
  if (entry.Profile.PlayerId == PlayerId) ownRows_.emplace_back(item);
  SetPlainText(item->Nick, ShownName(entry));
  SetPlainText(item->Score, Metres(entry.StatValue));
  SetPlainText(item->Rate, std::to_string(entry.Position + 1));
  const Color32* medals[] = {&item->first, &item->second, &item->third};
  if (entry.Position < 0 || entry.Position > 2) return;
  const Color tint = medals[entry.Position]->ToColor();
  if (Image* icon = item->icon.get()) {
    ShowUpTo(icon->gameObject(), *row);
    icon->color = MedalOn(tint);
  }
  if (Image* background = row->GetComponent<Image>()) background->color = tint;
}

bool OnlineLeaderboard::ShowOwnEntry(const PlayerLeaderboardEntry& entry) {
  if (entry.Profile.PlayerId != PlayerId) return false;
  const std::string rank = std::to_string(entry.Position + 1);
  SetPlainText(CurrentRank, service_texts::Localized("YouRankTxtN") + ": " + rank);
  if (isGameOver || isMenu) {
    SetPlainText(CurrentPlayerNick, ShownName(entry));
    SetPlainText(CurrentPlayerScore, Metres(entry.StatValue));
    SetPlainText(CurrentPlayerRank, rank);
  }
  return true;
}

void OnlineLeaderboard::RequestOwnRow(std::uint64_t request) {
  GetLeaderboardAroundPlayerRequest around;
  around.StatisticName = statisticName();
  around.MaxResultsCount = 1;
  Service().GetLeaderboardAroundPlayer(
      around,
      [self = Ref<OnlineLeaderboard>(this), request](const GetLeaderboardAroundPlayerResult& reply) {
        if (!self || !self->isCurrent(request)) return;
        for (const PlayerLeaderboardEntry& entry : reply.Leaderboard) self->ShowOwnEntry(entry);
      },
      playfab_log::LogFailedCall);
}

void OnlineLeaderboard::ClearMenuRows() {
  for (const Ref<GameObject>& row : listLeader)
    if (row) Destroy(row.get());
  listLeader.clear();
  ownRows_.clear();
}

void OnlineLeaderboard::ShowOwnName(const std::string& name) {
  for (const Ref<OnlineLeaderboardRow>& row : ownRows_)
    if (row) SetPlainText(row->Nick, name);
  if (const Text* own = CurrentPlayerNick.get(); own && !own->text.empty()) SetPlainText(CurrentPlayerNick, name);
}

void OnlineLeaderboard::ClearOwnRow() {
  SetPlainText(CurrentPlayerRank, "");
  SetPlainText(CurrentPlayerNick, "");
  SetPlainText(CurrentPlayerScore, "");
}

}  // namespace sky
