/*
 * Opens the settings panel in a small scene of its own and checks what its buttons do to the menu,
 * the map, the sound, the language and the links. BuildScene() sets up the managers, a menu panel
 * with an opening button, and the panel itself; scripts then tap the widgets by name. State that a
 * dump does not show, such as the map's flag, the font or the opened links, is copied out inside a
 * RunWith() callback, while the runner is still there. Applying a language leaves this scene for
 * Main, so those tests look at the state after the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/StoredKeys.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/EventManager.h"
#include "presentation/LocalizationManager.h"
#include "presentation/SettingsController.h"
#include "presentation/SettingsManager.h"
#include "presentation/SoundController.h"
#include "scenes/SettingsPanel.h"
#include "tests/app/InProcessGameTest.h"
#include "world/LevelController.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// The settings panel, opened over a menu panel and a world map, in a scene of its own.
class SettingsPanelSceneTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    // The base class prepares the folder and the options first. The scene is not registered here:
    // testScenes_ only holds the function that does it for a run.
    InProcessGameTest::SetUp();
    testScenes_ = [] { SceneManager::Register("Settings", BuildScene); };
  }
  static void BuildScene(Scene& scene) {
    scene.CreateObject("EventManager")->AddComponent<EventManager>();
    scene.CreateObject("SoundManager")->AddComponent<SoundManager>();
    scene.CreateObject("SettingsManager")->AddComponent<SettingsManager>();
    scene.CreateObject("SoundController")->AddComponent<SoundController>();
    auto& map = scene.CreateObject("LevelController")->AddComponent<LevelController>();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* panelMain = scene.CreateObject("PanelMain", &canvas->transform());
    panelMain->AddComponent<RectTransform>();
    // The panel is given the menu and the map it has to switch, so both must be created before it.
    // The returned controller is kept in a Ref that the button's listener copies.
    const Ref<SettingsController> settings = &BuildSettingsPanel(scene, canvas->transform(), panelMain, &map);
    // The opening button is a child of the menu panel, so it is shown only while the menu is.
    GameObject* open = scene.CreateObject("OpenSetting", &panelMain->transform());
    open->AddComponent<RectTransform>().sizeDelta = {200, 100};
    open->AddComponent<Image>();
    open->AddComponent<Button>().onClick.AddListener([settings] { settings->OpenSetting(); });
  }
  // Falls back to an empty object when nothing was dumped, so looking up a member gives null and
  // the comparison fails, where back() on an empty list would be undefined.
  nlohmann::json Last() const {
    const auto dumps = Dumps();
    return dumps.empty() ? nlohmann::json::object() : dumps.back();
  }
  static bool Heard(const nlohmann::json& dump, const std::string& sound) {
    const auto& sounds = dump["sounds"];
    return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
  }
  // A missing widget and one without a text both give an empty string, so a comparison with a real
  // name fails without throwing.
  static std::string Text(const nlohmann::json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget].value("text", "") : "";
  }
  // What the localization manager holds once the script has run.
  struct Language {
    std::string font, play;
    bool ready = false;
  };
  Language RunAndRead(const std::string& script) {
    Language seen;
    const int code = RunWith([&](ScenarioRunner& runner) {
      std::istringstream in(script);
      const int result = runner.Run(in);
      // The values are copied while the runner exists. If there is no manager, seen keeps its
      // empty strings and ready stays false, which the callers' checks would notice.
      if (const LocalizationManager* manager = LocalizationManager::instance.get())
        seen = {manager->font, manager->GetLocalizedValue("PlayTxt"), manager->isReady};
      return result;
    });
    EXPECT_EQ(code, 0) << err_.str();
    return seen;
  }
};

TEST_F(SettingsPanelSceneTest, OpeningHidesTheMenuAndStopsTheMap) {
  // Both start as the opposite of what is expected, so a callback that did not get this far cannot
  // pass by chance.
  bool mapWhileOpen = true, mapAfterClose = false;
  RunWith([&](ScenarioRunner& runner) {
    // Two scripts go to one runner, so the map can be looked at between them. The second has no
    // start command, because the app is already running and would refuse it. The scene does not
    // change in between, so the map pointer is used again after the panel closes.
    std::istringstream open("start\nload Settings\nframes 2\ntap OpenSetting\nframes 1\ndump\n");
    const int opened = runner.Run(open);
    LevelController* map = FindObjectOfType<LevelController>();
    mapWhileOpen = map && map->isEnable;
    std::istringstream close("tap CloseSetting\nframes 1\ndump\n");
    const int closed = runner.Run(close);
    mapAfterClose = map && map->isEnable;
    return opened | closed;
  });
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u) << err_.str();
  EXPECT_TRUE(dumps[0]["ui"]["PanelSetting"]["active"].get<bool>());
  EXPECT_FALSE(mapWhileOpen);
  // A closed panel may be missing from the dump or listed as inactive; both are accepted.
  EXPECT_FALSE(dumps[1]["ui"].contains("PanelSetting") && dumps[1]["ui"]["PanelSetting"]["active"].get<bool>());
  EXPECT_TRUE(mapAfterClose);
}

// The toggle's tap comes after the switch: silent when effects were just muted, heard when they were just unmuted.
TEST_F(SettingsPanelSceneTest, TheSoundToggleTapIsHeardOnlyWhenEffectsComeOn) {
  // The first dump comes before the toggle is touched. The second follows the muting and the third
  // the unmuting, matching the stored values 1 and then 0.
  ASSERT_EQ(Run("start\nload Settings\nframes 2\ntap OpenSetting\nframes 1\ndump\ntap SoundToggle\nframes 1\ndump\ntap SoundToggle\nframes 1\ndump\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[1]["store"]["ints"][Keys::SoundMute], 1);
  EXPECT_FALSE(Heard(dumps[1], "Tap"));
  EXPECT_EQ(dumps[2]["store"]["ints"][Keys::SoundMute], 0);
  EXPECT_TRUE(Heard(dumps[2], "Tap"));
}

TEST_F(SettingsPanelSceneTest, TheLanguageArrowsWrapAroundTheList) {
  // The choice starts at English, the first in the list, so a single step left already has to wrap
  // to the end, and one step right from there has to wrap back.
  ASSERT_EQ(Run("start\nload Settings\nframes 2\ntap OpenSetting\nframes 1\ntap LanguageLeft\nframes 1\ndump\ntap LanguageRight\nframes 1\ndump\n"), 0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  const auto& languages = LoadGameLanguages();
  EXPECT_EQ(Text(dumps[0], "Lang"), languages.back().DisplayNameLang) << "left of the first is the last";
  EXPECT_EQ(Text(dumps[1], "Lang"), languages.front().DisplayNameLang) << "right of the last is the first";
  EXPECT_EQ(dumps[1]["store"]["strings"][Keys::Languages], "English") << "nothing is stored before it is applied";
}

TEST_F(SettingsPanelSceneTest, ApplyingWithoutAChoiceOnlyReloadsTheMenu) {
  // No arrow is tapped before applying, so the choice is still the language in use. The scene must
  // change to Main all the same, with English still stored.
  ASSERT_EQ(Run("start\nload Settings\nframes 2\ntap OpenSetting\nframes 1\ntap ApplyLanguage\nframes 2\ndump\n"), 0) << err_.str();
  EXPECT_EQ(Last()["scene"], "Main");
  EXPECT_EQ(Last()["store"]["strings"][Keys::Languages], "English");
}

// The script that moves the panel's choice from English to `name` and applies it.
std::string ChooseAndApply(const std::string& name) {
  const auto languages = LoadGameLanguages();
  std::string script = "start\nload Settings\nframes 2\ntap OpenSetting\nframes 1\n";
  // The panel starts at the first language, so the number of taps equals the index of name in the
  // list: the third language needs two. A name that is not in the list gives one tap per language,
  // which wraps back to the first.
  for (std::size_t i = 0; i < languages.size() && languages[i].NameLang != name; ++i) script += "tap LanguageRight\n";
  return script + "tap ApplyLanguage\nframes 3\ndump\n";
}

// The texts, the font and the stored name of the new language arrive together.
TEST_F(SettingsPanelSceneTest, ApplyingAnotherLanguageTakesItsTextsAndItsFont) {
  struct Case {
    const char* name;
    const char* font;
  };
  // The font's name need not match the language's: Arab uses the font Arabic. That is why the two
  // are given and checked separately.
  for (const Case& c : {Case{"Korean", "Korean"}, Case{"Arab", "Arabic"}}) {
    SCOPED_TRACE(c.name);
    out_.str("");
    const Language seen = RunAndRead(ChooseAndApply(c.name));
    EXPECT_EQ(Last()["scene"], "Main");
    EXPECT_EQ(Last()["store"]["strings"][Keys::Languages], c.name);
    EXPECT_EQ(seen.font, c.font);
    EXPECT_TRUE(seen.ready);
    // The text must differ both from the English one and from the text given for a missing key;
    // either of those would mean that the new language's texts had not arrived.
    EXPECT_NE(seen.play, "Play");
    EXPECT_NE(seen.play, LocalizationManager::kMissingText);
    std::filesystem::remove(folder_ / PreferenceStore::kFileName);  // the next language starts from English again
  }
}

// A language whose file cannot be read is not stored, and the menu comes back with the texts and font in use.
TEST_F(SettingsPanelSceneTest, ALanguageThatFailsToLoadKeepsTheOneInUse) {
  const fs::path assets = folder_ / "assets";
  // Works on a copy of the assets inside the test's folder, so the real language files stay
  // untouched. The copy must come first, since the next line overwrites one of the copied files
  // and the run then reads from that folder.
  fs::copy(Files::StreamingAssetPath(""), assets, fs::copy_options::recursive);
  // Opening the stream empties the copied file, so only this broken text is left, and the
  // temporary is closed before the run reads it.
  std::ofstream(assets / "lang" / "Korean.json") << "{ damaged";
  options_.assetsDir = assets.string();
  const Language seen = RunAndRead(ChooseAndApply("Korean"));
  EXPECT_EQ(Last()["scene"], "Main");
  EXPECT_EQ(Last()["store"]["strings"][Keys::Languages], "English");
  EXPECT_EQ(seen.font, "Latin");
  EXPECT_EQ(seen.play, "Play");
}

TEST_F(SettingsPanelSceneTest, TheLinksOpenTheStudioPageAndASupportMail) {
  std::vector<std::string> opened;
  RunWith([&](ScenarioRunner& runner) {
    std::istringstream in("start\nload Settings\nframes 2\ntap OpenSetting\nframes 1\ntap Community\ntap ContactUs\nframes 1\n");
    const int result = runner.Run(in);
    // The list is copied inside the callback, after the script has tapped both links and before
    // the runner goes away.
    opened = Device::openedUrls();
    return result;
  });
  // An ASSERT, since both entries are indexed below. They stand in the order of the taps, the page
  // first and the mail second.
  ASSERT_EQ(opened.size(), 2u) << err_.str() << out_.str();
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the link begins with this text.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
  EXPECT_EQ(opened[1].rfind("mailto:", 0), 0u);
}

}  // namespace
}  // namespace sky
