/*
 * Turns the settings file into a panel with its controller, and checks the same file as data.
 * Members are read one by one, so a refused one keeps its default and adds a problem while the
 * rest are still read. The build logs those problems and goes on with what it has; the check
 * returns them along with the names of missing widgets. Button actions are made before the
 * controller exists, so they share a reference that is filled once the controller has been wired.
 */
#include "scenes/SettingsPanel.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataChecks.h"
#include "platform/json/EntryFields.h"
#include "platform/json/Json.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SettingsController.h"
#include "scenes/LayoutWidgets.h"
#include "scenes/WidgetLayoutJson.h"
#include "world/BackKeyPanels.h"
#include "world/LevelController.h"

namespace sky {
namespace {

using entry::BadEntry;

// A value of another type, such as a number, is refused rather than converted. The message quotes
// the key, because the problem entry made from it in ReadSetting has an empty place.
std::string SettingsText(const Json::Value& root, const char* key) {
  const Json::Value& value = entry::Member(root, key);
  if (!value.is_string()) entry::Fail(entry::Quoted(key) + " must be a text");
  return value.get<std::string>();
}

// The links leave the game, so only the forms meant here are let through: a web page over https, and a bare mail
// address that cannot carry a subject, a body or another scheme.
std::string StudioPage(const Json::Value& root) {
  std::string page = SettingsText(root, "studioPage");
  if (page.rfind("https://", 0) != 0 || page.find_first_of(" \"'<>\\") != std::string::npos)
    entry::Fail("\"studioPage\" must be an https address");
  return page;
}

std::string SupportMail(const Json::Value& root) {
  std::string mail = SettingsText(root, "supportMail");
  const auto at = mail.find('@');
  // There must be text on both sides of the first '@', so "@host" and "name@" are both refused.
  // '?' and '&' would start mail link fields, and ':' would end a scheme.
  if (at == std::string::npos || at == 0 || at + 1 == mail.size() || mail.find_first_of("?&:/\\ <>\"'") != std::string::npos)
    entry::Fail("\"supportMail\" must be a plain mail address");
  return mail;
}

// `out` is assigned after `read` has returned, so a BadEntry leaves the old value in place and
// becomes one problem. Exceptions of other types pass through to the caller.
template <class Read>
void ReadSetting(const Json::Value& root, std::string& out, Read read, const std::string& file, std::vector<DataProblem>& problems) {
  try {
    out = read(root);
  } catch (const BadEntry& bad) {
    problems.push_back({file, "", bad.what});
  }
}

// The names BuildSettingsPanel looks up to wire the controller; a lookup added there needs its
// name here too, or the data check will not miss it.
constexpr const char* kPanelWidgets[] = {"PanelSetting", "SoundToggle", "MusicToggle", "Lang"};

// The closure copies the shared pointer, not the Ref inside it, so it sees a controller stored
// after the closure was made. While the Ref is empty the action does nothing.
template <class T>
std::function<void()> CallOnPanel(const std::shared_ptr<Ref<T>>& target, std::function<void(T&)> operation) {
  return [target, operation] {
    if (T* component = target->get()) operation(*component);
  };
}

}  // namespace

Loaded<SettingsPanelLayout> ReadSettingsPanelLayout(std::string_view text, const std::string& file) {
  Loaded<SettingsPanelLayout> out;
  const auto parsed = Json::Parse(text::WithoutUtf8Bom(text));
  if (!parsed.value || !parsed.value->is_object()) {
    out.Problem(file, "", parsed.value ? "is not a JSON object" : parsed.error);
    return out;
  }
  const Json::Value& root = *parsed.value;
  SettingsPanelLayout& layout = out.value;
  ReadSetting(root, layout.studioPage, StudioPage, file, out.problems);
  ReadSetting(root, layout.supportMail, SupportMail, file, out.problems);
  // Each key is spelled like its field, and the pairs hold pointers, so one loop fills four
  // separate strings.
  for (const auto& [name, picture] : {std::pair{"OnSound", &layout.OnSound}, std::pair{"OffSound", &layout.OffSound},
                                      std::pair{"OnMusic", &layout.OnMusic}, std::pair{"OffMusic", &layout.OffMusic}}) {
    // C++17 lambdas cannot capture a structured binding, so the key goes in through a plain
    // variable.
    const char* key = name;
    ReadSetting(root, *picture, [key](const Json::Value& r) { return SettingsText(r, key); }, file, out.problems);
  }
  // The presence test has to come first: `root` is const, so indexing it cannot add a missing key.
  if (root.contains("panel") && root["panel"].is_object())
    layout.panel = ReadWidgetLayout(root["panel"], "panel", out.problems, file);
  else
    out.Problem(file, "panel", "is missing");
  return out;
}

std::vector<DataProblem> CheckSettingsPanelData(const std::string& assetsFolder) {
  std::vector<DataProblem> problems;
  const auto text = ReadDataFile(assetsFolder, kSettingsFile, problems);
  if (!text) return problems;
  const Loaded<SettingsPanelLayout> read = ReadSettingsPanelLayout(*text);
  problems = read.problems;
  for (const char* name : kPanelWidgets)
    if (!LayoutHasWidget(read.value.panel, name)) problems.push_back({kSettingsFile, "panel", std::string("has no widget ") + name});
  return problems;
}

SettingsController& BuildSettingsPanel(Scene& scene, Transform& canvas, GameObject* panelMain, LevelController* map) {
  // Without a shipped file this default layout is used as it is, with empty addresses and picture
  // names; the controller is still made and returned.
  SettingsPanelLayout layout;
  if (const auto text = ReadShippedContent(kSettingsFile)) {
    Loaded<SettingsPanelLayout> read = ReadSettingsPanelLayout(*text);
    LogProblems(read.problems);
    layout = std::move(read.value);
  }
  // Empty for now: the widgets need their actions when they are built, and the controller needs
  // the built widgets. The assignment after the wiring closes that circle for all the actions at
  // once.
  const auto target = std::make_shared<Ref<SettingsController>>();
  using C = SettingsController;
  const WidgetActions actions = {
      {"ToggleSound", CallOnPanel<C>(target, [](C& c) { c.ToggleSound(); })},
      {"ToggleMusic", CallOnPanel<C>(target, [](C& c) { c.ToggleMusic(); })},
      {"LanguageLeft", CallOnPanel<C>(target, [](C& c) { c.Languages(false); })},
      {"LanguageRight", CallOnPanel<C>(target, [](C& c) { c.Languages(true); })},
      {"ReloadLanguages", CallOnPanel<C>(target, [](C& c) { c.ReloadLanguages(); })},
      {"OpenVk", CallOnPanel<C>(target, [](C& c) { c.OpenVk(); })},
      {"OpenSupport", CallOnPanel<C>(target, [](C& c) { c.OpenSupport(); })},
      {"CloseSetting", CallOnPanel<C>(target, [](C& c) { c.CloseSetting(); })},
  };
  const LayoutWidgets widgets = BuildLayoutWidgets(scene, canvas, {layout.panel}, actions);
  GameObject* holder = scene.CreateObject("SettingsController");
  auto& settings = holder->AddComponent<SettingsController>();
  settings.PanelSetting = widgets.Object("PanelSetting");
  settings.PanelMain = panelMain;
  settings.levelController = map;
  settings.Sound = widgets.Find<Image>("SoundToggle");
  settings.Music = widgets.Find<Image>("MusicToggle");
  settings.Lang = widgets.Find<Text>("Lang");
  settings.OnSound = layout.OnSound;
  settings.OffSound = layout.OffSound;
  settings.OnMusic = layout.OnMusic;
  settings.OffMusic = layout.OffMusic;
  settings.studioPage = layout.studioPage;
  settings.supportMail = layout.supportMail;
  *target = &settings;
  // A copy of the Ref, so the back key test keeps its own handle and does not depend on the local
  // `settings`. The back key closes through the same CloseSetting call as the panel's button.
  const Ref<GameObject> panel = settings.PanelSetting;
  BackKeyPanels::For(scene).Add([panel] { return panel && panel->activeInHierarchy(); },
                                CallOnPanel<C>(target, [](C& c) { c.CloseSetting(); }));
  return settings;
}

}  // namespace sky
