/*
 * Plays the part of a games service inside the app: sign-in, best scores per leaderboard and a
 * simple screen to show them. Sign-in, score reports and score loads put their callbacks in
 * pending_, and OnStage runs these in the input stage of a later frame. Sign-in takes effect only
 * when its reply is delivered, and the signed-in state then decides whether scores are kept,
 * loaded or shown. Best scores are saved as JSON on each kept report and read back on
 * construction, while titles and other players' scores live in memory only.
 */
#include "platform/sdk/PlayGamesStandIn.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/BackgroundWrites.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sky::playgames {
namespace {

Text& AddPlainLabel(GameObject& object, std::string text, int fontSize, TextAnchor alignment) {
  auto& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = Color(1, 1, 1, 1);
  // The label takes no pointer hits, so a press on the close button's text is left to the button.
  label.raycastTarget = false;
  return label;
}

bool ScoresFolderExists(const std::string& path) {
  std::error_code ec;
  // Trouble in reading the folder gives false here, not an exception.
  return std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ec);
}

}  // namespace

PlayGamesStandIn::PlayGamesStandIn(Engine&) : path_(Files::PersistentPath(kStateFile)) { Load(); }
PlayGamesStandIn::~PlayGamesStandIn() = default;

PlayGamesStandIn& PlayGamesStandIn::Of(Engine& engine) { return engine.System<PlayGamesStandIn>(); }
PlayGamesStandIn& PlayGamesStandIn::Current() { return Of(Engine::Current()); }

void PlayGamesStandIn::Load() {
  if (!Files::Exists(path_)) return;
  const std::optional<std::string> text = Files::ReadAllText(path_);
  if (!text) return;
  const Json::ParseResult parsed = Json::Parse(*text);
  // Points into parsed, which therefore has to stay alive until the loop below is done.
  const Json::Value* scores = nullptr;
  if (parsed.value && parsed.value->is_object())
    if (auto it = parsed.value->find("scores"); it != parsed.value->end() && it->is_object()) scores = &*it;
  // Text that does not parse, or has no "scores" object, counts as damaged as a whole; a single
  // entry that is not an integer is skipped and the others are kept.
  bool damaged = scores == nullptr;
  if (scores)
    for (auto it = scores->begin(); it != scores->end(); ++it) {
      // The board made here has no title yet; RegisterLeaderboard adds it later and leaves the
      // best score alone.
      if (it.value().is_number_integer()) boards_[it.key()].best = it.value().get<std::int64_t>();
      else damaged = true;
    }
  if (!damaged) return;
  // Copied aside now because the next Save replaces the file with the readable scores only.
  const auto kept = Files::KeepDamagedCopy(path_, *text);
  Debug::LogError("The games-service scores are damaged; kept as " + kept.value_or("nothing") +
                  ", going on with what could be read");
}

void PlayGamesStandIn::Save() const {
  if (!ScoresFolderExists(path_)) return;  // a data folder that cannot be written was reported once at start
  Json::Value scores = Json::Value::object();
  // Boards without a best score are left out, so a board that was only registered leaves no trace
  // in the file.
  for (const auto& [id, board] : boards_)
    if (board.best) scores[id] = *board.best;
  BackgroundWrites::Submit(path_, Json::DumpCompact({{"scores", std::move(scores)}}));
}

void PlayGamesStandIn::RegisterLeaderboard(const std::string& id, const std::string& title) {
  // Registering an id again renames the board but keeps its place in the list.
  if (std::find(order_.begin(), order_.end(), id) == order_.end()) order_.push_back(id);
  boards_[id].title = title;
}

void PlayGamesStandIn::Queue(std::function<void()> deliver) { pending_.push_back({Time::frameCount, std::move(deliver)}); }

void PlayGamesStandIn::OnStage(FrameStage stage) {
  // Replies go out in one stage only, so callbacks run at a fixed point of the frame.
  if (stage != FrameStage::Input) return;
  // The strict comparison holds a reply back for the rest of its own frame: queued in frame 20, it
  // runs at 21 at the earliest.
  while (!pending_.empty() && pending_.front().frame < Time::frameCount) {
    auto deliver = std::move(pending_.front().deliver);
    // Removed before it runs, because the callback may queue another reply.
    pending_.pop_front();
    deliver();
  }
}

void PlayGamesStandIn::Authenticate(std::function<void(bool)> onDone) {
  ++signInsAsked_;
  signingIn_ = true;
  // The failure setting is copied at the call, so changing it later does not alter a sign-in
  // already under way.
  Queue([this, fail = signInFails_, onDone = std::move(onDone)] {
    signingIn_ = false;
    // Once signed in, the player stays so: a later attempt set to fail still reports true.
    signedIn_ = signedIn_ || !fail;
    if (debugLog_) Debug::Log(std::string("Games service sign-in ") + (signedIn_ ? "succeeded" : "failed"));
    if (onDone) onDone(signedIn_);
  });
}

void PlayGamesStandIn::ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> onDone) {
  // Decided at the time of the report, so a score sent while the first sign-in is still pending is
  // not kept, and its callback later gets false.
  const bool kept = signedIn_ && !id.empty();
  if (kept) {
    Board& board = boards_[id];
    // With 120 held, a report of 90 leaves 120. The first report is taken whatever its value. A
    // lower score still counts as a kept report and still triggers a save.
    board.best = board.best ? std::max(*board.best, score) : score;
    ++reportsKept_;
    Save();
  }
  if (debugLog_)
    Debug::Log("Games service: score " + std::to_string(score) + (kept ? " reported to " : " not kept (not signed in) for ") +
               id);
  Queue([kept, onDone = std::move(onDone)] {
    if (onDone) onDone(kept);
  });
}

std::optional<std::int64_t> PlayGamesStandIn::BestScore(const std::string& id) const {
  // Uses find because indexing would create a board for an unknown id.
  auto it = boards_.find(id);
  return it == boards_.end() ? std::nullopt : it->second.best;
}

std::optional<PlayerScore> PlayGamesStandIn::OwnScore(const std::string& id) const {
  auto it = boards_.find(id);
  if (it == boards_.end() || !it->second.best) return std::nullopt;
  const std::int64_t own = *it->second.best;
  // Only strictly higher scores push the rank down: 100 against 150, 100 and 80 has one better, so
  // the rank is 2, and equal scores share a rank.
  const auto better = std::count_if(it->second.others.begin(), it->second.others.end(),
                                    [own](std::int64_t other) { return other > own; });
  return PlayerScore{own, 1 + static_cast<int>(better)};
}

void PlayGamesStandIn::SetOtherPlayerScores(const std::string& id, std::vector<std::int64_t> scores) {
  // May create a board that was never registered; such a board is missing from order_ and so from
  // the list of all boards.
  boards_[id].others = std::move(scores);
}

void PlayGamesStandIn::LoadScores(const std::string& id, std::function<void(std::optional<PlayerScore>)> onLoaded) {
  Queue([this, id, onLoaded = std::move(onLoaded)] {
    // Sign-in state and score are read at delivery, not at the call, so a report made in between
    // is included.
    if (onLoaded) onLoaded(signedIn_ ? OwnScore(id) : std::nullopt);
  });
}

void PlayGamesStandIn::ShowLeaderboardUI() { OpenPanel(""); }
void PlayGamesStandIn::ShowLeaderboardUI(const std::string& id) { OpenPanel(id); }

std::optional<std::string> PlayGamesStandIn::shownLeaderboard() const {
  return panel_ ? shown_ : std::nullopt;
}

void PlayGamesStandIn::CloseLeaderboardUI() {
  if (panel_) Destroy(panel_.get());
  // Cleared here so that shownLeaderboard reports a closed screen at once. Calling this with
  // nothing open does no harm.
  panel_ = nullptr;
  shown_.reset();
}

std::string PlayGamesStandIn::RowText(const std::string& id, const Board& board) const {
  const std::string title = board.title.empty() ? id : board.title;
  const std::optional<PlayerScore> own = OwnScore(id);
  if (!own) return title + ": no score yet";
  return title + ": " + std::to_string(own->value) + "  (rank " + std::to_string(own->rank) + ")";
}

// The service's own screen: a dark panel on its own canvas, the rows as plain text, a close button.
void PlayGamesStandIn::OpenPanel(const std::string& id) {
  // Comes before the sign-in check, so at most one panel exists, and a refused request still
  // closes an open one.
  CloseLeaderboardUI();
  if (!signedIn_) return;  // the service shows nothing to a player who is not signed in
  // An empty id asks for the registered boards, in the order they were registered.
  std::vector<std::string> ids = id.empty() ? order_ : std::vector<std::string>{id};
  GameObject* canvas = NewObject("PlayGamesCanvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>().sortingOrder = kSortingOrder;
  // Set on the root object, so the whole panel outlives a scene change.
  DontDestroyOnLoad(canvas);
  GameObject* backdrop = NewObject("PlayGamesPanel", &canvas->transform());
  backdrop->AddComponent<RectTransform>().StretchBetween({0, 0}, {1, 1});
  backdrop->AddComponent<Image>().color = Color(0.13f, 0.15f, 0.17f, 0.98f);
  GameObject* title = NewObject("PlayGamesTitle", &backdrop->transform());
  title->AddComponent<RectTransform>().StretchBetween({0.05f, 0.88f}, {0.75f, 0.96f});
  AddPlainLabel(*title, id.empty() ? "Leaderboards" : "Leaderboard", 64, TextAnchor::MiddleLeft);
  // Up to 18 rows get the full height of 0.045; from 19 on they shrink to share 0.84 of the panel.
  // Twenty rows get 0.042 each and end at 0.02. The lower limit of 1 avoids dividing by zero when
  // no board is registered.
  const float rowHeight = std::min(0.045f, 0.84f / static_cast<float>(std::max<std::size_t>(ids.size(), 1)));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto board = boards_.find(ids[i]);
    GameObject* row = NewObject("PlayGamesRow", &backdrop->transform());
    const float top = 0.86f - rowHeight * static_cast<float>(i);
    row->AddComponent<RectTransform>().StretchBetween({0.05f, top - rowHeight}, {0.95f, top});
    // An unknown id gets an empty board, so its row shows the id itself and "no score yet".
    AddPlainLabel(*row, RowText(ids[i], board == boards_.end() ? Board{} : board->second), 36, TextAnchor::MiddleLeft);
  }
  GameObject* close = NewObject("PlayGamesCloseButton", &backdrop->transform());
  auto& closeRect = close->AddComponent<RectTransform>();
  // Anchors and pivot all sit in the top right corner, so the offset of -40 on both axes moves the
  // button inwards from the edges.
  closeRect.anchorMin = closeRect.anchorMax = {1, 1};
  closeRect.pivot = {1, 1};
  closeRect.anchoredPosition = {-40, -40};
  closeRect.sizeDelta = {220, 120};
  close->AddComponent<Image>().color = Color(0.3f, 0.33f, 0.36f, 1);
  close->AddComponent<Button>().onClick.AddListener([this] { CloseLeaderboardUI(); });
  GameObject* closeLabel = NewObject("PlayGamesCloseLabel", &close->transform());
  closeLabel->AddComponent<RectTransform>().StretchBetween({0, 0}, {1, 1});
  AddPlainLabel(*closeLabel, "Close", 48, TextAnchor::MiddleCenter);
  // The canvas is remembered, not the backdrop, so closing removes everything built here.
  panel_ = canvas;
  shown_ = id;
}

}  // namespace sky::playgames
