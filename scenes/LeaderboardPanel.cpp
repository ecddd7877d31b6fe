/*
 * Reads the leaderboard's layout file, checks it, and builds its widgets into a scene.
 * BuildLeaderboardPanel loads the layout, makes the widgets with their actions, then hands the
 * list to the OnlineLeaderboard and the name field to the NicknamePanel. Rows are not made here:
 * the board receives a template function that builds one on each call. The reader falls back to
 * defaults and collects problems, which CheckLeaderboardPanelData reports together with missing
 * widgets.
 */
#include "scenes/LeaderboardPanel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataChecks.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/LayoutWidgets.h"
#include "services/NicknamePanel.h"
#include "services/LeaderBoardController.h"
#include "services/OnlineLeaderboardRow.h"
#include "services/OnlineLeaderboard.h"
#include "services/LeaderboardLogin.h"
#include "services/GamesServiceManager.h"
#include "services/ServiceTexts.h"
#include "world/BackKeyPanels.h"

namespace sky {
namespace {

// Every widget the builder wires, so the data check names a missing one.
constexpr const char* kLeaderboardWiredWidgets[] = {
    "YouRank",          "LeaderBoardPanel",   "LeaderboardTabs",   "LeaderboardViewport", "LeaderboardContent",
    "CurrentPlayerRank", "CurrentPlayerNick", "CurrentPlayerScore", "PanelEnterName",     "NicknameField",
    "NicknameFieldText", "NicknamePlaceholder", "SmallLength",
};
// These are looked up in the row template, not in the panel's widgets.
constexpr const char* kRowWidgets[] = {"RowIcon", "RowRate", "RowNick", "RowScore"};
// The order matters: index i fills medals[i], which RowTemplate hands on as first, second and
// third.
constexpr const char* kMedalNames[] = {"first", "second", "third"};

Color32 ToColor32(Color c) {
  const auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Each colour is read on its own: a bad one is reported and keeps its initial value, while the
// others are still taken.
void ReadMedals(const Json::Value& root, Loaded<LeaderboardPanelLayout>& out, const std::string& file) {
  auto medals = root.find("medals");
  if (medals == root.end() || !medals->is_object()) return out.Problem(file, "medals", "not an object of colours");
  for (int i = 0; i < 3; ++i) {
    auto it = medals->find(kMedalNames[i]);
    const auto colour = it != medals->end() && it->is_string() ? ParseHexColour(it->get<std::string>()) : std::nullopt;
    if (colour) out.value.medals[i] = ToColor32(*colour);
    else out.Problem(file, std::string("medals.") + kMedalNames[i], "not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  }
}

bool HasWidget(const std::vector<WidgetLayout>& widgets, const std::string& name) {
  for (const WidgetLayout& w : widgets)
    if (w.name == name || HasWidget(w.children, name)) return true;
  return false;
}

void TapSound() { service_texts::PlayTapSound(); }

Text* LeaderboardText(const LayoutWidgets& widgets, const char* name) {
  Text* text = widgets.Find<Text>(name);
  if (!text) Debug::LogWarning(std::string("The leaderboard panel has no ") + name);
  return text;
}

// Rows: made under the list's container from the row layout; the texts show names and numbers as plain text.
Template RowTemplate(const WidgetLayout& row, const LeaderboardPanelLayout& look, Ref<GameObject> content) {
  // The function is called long after the build, when the layout it came from is gone, so it owns
  // copies of the row and the medal colours. The container is held by a Ref, and once it is
  // destroyed the template returns null instead of a row.
  return [row, medals = std::vector<Color32>(std::begin(look.medals), std::end(look.medals)), content]() -> GameObject* {
    if (!content) return nullptr;
    Scene scene(SceneManager::ActiveSceneName());
    // Each call builds a one-widget list and gets a table of its own, so the same names in several
    // rows do not collide. With no actions passed, a button in the row layout would stay inert.
    const LayoutWidgets widgets = BuildLayoutWidgets(scene, content->transform(), {row}, {});
    GameObject* made = widgets.Object(row.name);
    if (!made) return nullptr;
    auto& item = made->AddComponent<OnlineLeaderboardRow>();
    item.Rate = widgets.Find<Text>("RowRate");
    item.Nick = widgets.Find<Text>("RowNick");
    item.Score = widgets.Find<Text>("RowScore");
    item.icon = widgets.Find<Image>("RowIcon");
    item.first = medals[0];
    item.second = medals[1];
    item.third = medals[2];
    return made;
  };
}

void WireList(const LayoutWidgets& widgets, const LeaderboardPanelLayout& look, OnlineLeaderboard& board) {
  GameObject* viewport = widgets.Object("LeaderboardViewport");
  GameObject* content = widgets.Object("LeaderboardContent");
  // The list needs both objects; without either, the board gets no container, no template and no
  // texts for the player's own row.
  if (!viewport || !content) return Debug::LogWarning("The leaderboard panel has no list");
  // The mask cuts the rows off at the viewport's edge, and the clamped movement stops the list
  // from being dragged past its ends.
  viewport->AddComponent<Mask>();
  auto& scroll = viewport->AddComponent<ScrollRect>();
  scroll.content = content->GetComponent<RectTransform>();
  scroll.movementType = ScrollMovementType::Clamped;
  content->AddComponent<VerticalLayoutGroup>().spacing = look.rowSpacing;
  board.Content = content;
  board.rowTemplate = RowTemplate(look.row, look, content);
  board.CurrentPlayerRank = LeaderboardText(widgets, "CurrentPlayerRank");
  board.CurrentPlayerNick = LeaderboardText(widgets, "CurrentPlayerNick");
  board.CurrentPlayerScore = LeaderboardText(widgets, "CurrentPlayerScore");
}

void WireNickname(const LayoutWidgets& widgets, NicknamePanel& nickname) {
  nickname.PanelEnterName = widgets.Object("PanelEnterName");
  nickname.SmallLength = LeaderboardText(widgets, "SmallLength");
  GameObject* fieldObject = widgets.Object("NicknameField");
  if (!fieldObject) return Debug::LogWarning("The nickname panel has no field");
  auto& field = fieldObject->AddComponent<InputField>();
  field.textComponent = widgets.Find<Text>("NicknameFieldText");
  field.placeholder = widgets.Find<Text>("NicknamePlaceholder");
  field.SetTargetGraphic(fieldObject->GetComponent<Image>());
  // The field's own limit is twice kMaxLength, so it is not what holds a name to kMaxLength; the
  // typed text goes on to EnterText.
  field.SetCharacterLimit(static_cast<int>(NicknamePanel::kMaxLength) * 2);
  // The listener keeps a Ref, not the reference it was given, so typing after the nickname panel
  // is destroyed does nothing.
  field.onValueChanged.AddListener([target = Ref<NicknamePanel>(&nickname)](const std::string& typed) {
    if (target) target->EnterText(typed);
  });
  nickname.nameField = &field;
}

}  // namespace

// The text is read twice: first by the shared widget reader, which takes "ui", then as plain JSON
// for the keys it does not return here. Problems of both passes end up in one list. If the second
// parse yields no object, the result carries what the first pass found and the defaults for the
// rest.
Loaded<LeaderboardPanelLayout> ReadLeaderboardPanelLayout(std::string_view text, const std::string& file) {
  Loaded<LeaderboardPanelLayout> out;
  // The widget lists read as the rating game's layout reads them ("ui"; the row as a one-widget list).
  const Loaded<RatingGameLayout> widgets = ReadRatingGameLayout(text, file);
  out.Absorb(widgets);
  out.value.ui = widgets.value.ui;
  const Json::ParseResult parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) return out;
  const Json::Value& root = *parsed.value;
  ReadMedals(root, out, file);
  // Leaving out rowSpacing is allowed and keeps the default of 10; a negative or non-numeric value
  // also keeps 10 but is reported.
  if (auto spacing = root.find("rowSpacing"); spacing != root.end()) {
    if (spacing->is_number() && spacing->get<float>() >= 0) out.value.rowSpacing = spacing->get<float>();
    else out.Problem(file, "rowSpacing", "not a number of 0 or more");
  }
  auto row = root.find("row");
  if (row == root.end()) {
    out.Problem(file, "row", "the row template is missing");
    return out;
  }
  // The row is wrapped as the "ui" of a small document of its own, so the shared reader applies
  // the same widget rules to it. It must therefore be a list, and one with exactly one widget:
  // none or two leave the template at its default and add a problem.
  const Loaded<RatingGameLayout> rowRead = ReadRatingGameLayout(Json::DumpCompact({{"ui", *row}}), file);
  out.Absorb(rowRead);
  if (rowRead.value.ui.size() == 1) out.value.row = rowRead.value.ui.front();
  else out.Problem(file, "row", "not a list of one widget");
  return out;
}

LeaderboardPanelLayout LoadLeaderboardPanelLayout() { return LoadShippedContent(kLeaderboardPanelsFile, &ReadLeaderboardPanelLayout); }

std::vector<DataProblem> CheckLeaderboardPanelData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kLeaderboardPanelsFile, problems);
  if (!text) return problems;
  const Loaded<LeaderboardPanelLayout> read = ReadLeaderboardPanelLayout(*text);
  problems = read.problems;
  // Names are searched at any depth, so a widget may move within the tree without failing the
  // check, but renaming it in the file alone does.
  for (const char* name : kLeaderboardWiredWidgets)
    if (!HasWidget(read.value.ui, name)) problems.push_back({kLeaderboardPanelsFile, std::string("ui.") + name, "missing"});
  for (const char* name : kRowWidgets)
    if (!HasWidget({read.value.row}, name)) problems.push_back({kLeaderboardPanelsFile, std::string("row.") + name, "missing"});
  return problems;
}

// The value of board.isMenu is read during the build, so it must be set before this call. In the
// menu the tabs show and the rank line is hidden; in a game it is the other way round.
LeaderboardPieces BuildLeaderboardPanel(Scene& scene, Transform& canvas, OnlineLeaderboard& board,
                                        NicknamePanel& nickname, std::function<void()> onClose) {
  const LeaderboardPanelLayout look = LoadLeaderboardPanelLayout();
  const Ref<OnlineLeaderboard> target = &board;
  const Ref<NicknamePanel> name = &nickname;
  // The close button hides the panel unless the scene says otherwise; the panel is known once it is built.
  auto builtPanel = std::make_shared<Ref<GameObject>>();
  // The actions are needed before the panel exists, so this function holds a shared slot that is
  // filled after the build. The close button and the back key each have a copy, and both see the
  // panel through that slot.
  const auto close = [builtPanel, onClose] {
    TapSound();
    if (onClose) onClose();
    else if (GameObject* shown = builtPanel->get()) shown->SetActive(false);
  };
  // The two board-size actions play the tap before testing their target, so the press is heard
  // even if the board is gone.
  const WidgetActions actions = {
      {"Open9x9", [target] { TapSound(); if (target) target->Open9x9(); }},
      {"Open7x7", [target] { TapSound(); if (target) target->Open7x7(); }},
      {"SubmitNickname", [name] { if (name) name->Submit(); }},
      {"CloseLeaderboard", close},
  };
  LayoutWidgets widgets = BuildLayoutWidgets(scene, canvas, look.ui, actions);
  LeaderboardPieces pieces{widgets.Object("LeaderBoardPanel"), widgets.Object("YouRank"),
                           widgets.Object("LeaderboardTabs")};
  *builtPanel = pieces.panel;
  // The back key runs the same function as the close button, and only while the panel is visible
  // in the hierarchy, so a hidden panel does not take the key.
  BackKeyPanels::For(scene).Add([builtPanel] { return *builtPanel && (*builtPanel)->activeInHierarchy(); }, close);
  board.LeaderBoardPanel = pieces.panel;
  // The rank text is looked up only outside the menu, so a menu layout without it gives no
  // warning.
  if (!board.isMenu) board.CurrentRank = LeaderboardText(widgets, "YouRank");
  if (GameObject* rank = pieces.youRank.get()) rank->SetActive(!board.isMenu);
  if (GameObject* tabs = pieces.tabs.get()) tabs->SetActive(board.isMenu);
  WireList(widgets, look, board);
  WireNickname(widgets, nickname);
  return pieces;
}

void AddLeaderboardServices(GameObject& holder) {
  holder.AddComponent<GamesServiceManager>();
  holder.AddComponent<LeaderBoardController>();
  holder.AddComponent<LeaderboardLogin>();
}

}  // namespace sky
