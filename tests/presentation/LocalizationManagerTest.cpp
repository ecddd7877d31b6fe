#include "presentation/LocalizationManager.h"

#include <gtest/gtest.h>

#include "persistence/GameStore.h"
#include "platform/core/SceneManager.h"
#include "platform/text/FontArrival.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizedText.h"
#include "tests/presentation/LocalizationTestFixture.h"

namespace sky {
namespace {

using testutil::LocalizationTest;

// Adds 1 for each entry whose level matches and 0 otherwise. The sink also holds what was logged
// earlier, so loops that expect an exact count clear it at the start of each case.
int LogLines(LogLevel level) {
  int count = 0;
  for (const auto& entry : Debug::sink().entries()) count += entry.level == level;
  return count;
}

TEST_F(LocalizationTest, FirstRunChoosesByTheDeviceLanguageStoresTheChoiceAndLoadsItsFile) {
  struct Case {
    const char* device;
    std::string chosen;
  };
  // For German and Spanish the region makes no difference, but for Chinese it decides: zh_TW gives
  // the Traditional entry, while plain zh ends at English. The Chinese name starts with U+0421, a
  // Cyrillic letter that looks like a Latin C; typed with a Latin C it would match neither the
  // list entry nor the file name.
  const Case cases[] = {
      {"uk_UA.UTF-8", "Russian"}, {"be", "Russian"},   {"ru", "Russian"},
      {"de_AT", "Deutsch"},       {"es_MX", "Espanian"}, {"ar_EG", "Arab"},
      {"zh_TW", "\u0421hinese Traditional"},
      {"zh", "English"},  // Chinese with no script given
      {"nl_NL", "English"},  // a language without texts of its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    // Each case has to begin as a first run, because a language stored by the case before would
    // win over the device language.
    FreshEngine();
    LocalizationManager::instance = nullptr;
    Device::SetSystemLanguage(c.device);
    LocalizationManager* manager = CreateManager();
    EXPECT_EQ(GameStore::GetString("Languages"), c.chosen);
    EXPECT_EQ(manager->GetLocalizedValue("Hello"), c.chosen) << "the chosen language's file is read at creation";
    EXPECT_TRUE(manager->GetIsReady());
    Destroy(&manager->gameObject());
    engine().Frame(0.016);
  }
}

// French is in the list and has a file, so reading "Deutsch" can only come from the stored choice.
TEST_F(LocalizationTest, StoredChoiceWinsOverTheDeviceLanguage) {
  GameStore::SetString("Languages", "Deutsch");
  Device::SetSystemLanguage("fr_FR");
  LocalizationManager* manager = CreateManager();
  EXPECT_EQ(manager->GetLocalizedValue("Hello"), "Deutsch");
  EXPECT_EQ(GameStore::GetString("Languages"), "Deutsch");
}

// Entry gives "Latin" unless told otherwise, and only the "Arab" entry names "Arabic", so the font
// must have come from the chosen entry.
TEST_F(LocalizationTest, ChosenLanguageBringsItsFont) {
  Device::SetSystemLanguage("ar");
  EXPECT_EQ(CreateManager()->font, "Arabic");
}

TEST_F(LocalizationTest, StoredNameWithoutAnEntryFallsBackToTheDeviceThenEnglishAndIsRepaired) {
  struct Case {
    const char* device;
    std::vector<std::string> listed;
    std::string chosen;
  };
  // "Klingon" is in none of these lists. The first case finds the device's Deutsch; the second has
  // a device language without texts and takes English; in the third Deutsch is not listed, and
  // English is taken although French stands before it.
  const Case cases[] = {
      {"de_DE", {"English", "Deutsch"}, "Deutsch"},
      {"nl_NL", {"English", "Deutsch"}, "English"},
      {"de_DE", {"French", "English"}, "English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device + (" -> " + c.chosen));
    Debug::sink().Clear();
    GameStore::SetString("Languages", "Klingon");
    LocalizationManager::instance = nullptr;
    Device::SetSystemLanguage(c.device);
    // Only the list changes here: SetUp has already written a file for each of these names.
    languages.clear();
    for (const auto& name : c.listed) languages.push_back(Entry(name));
    LocalizationManager* manager = CreateManager();
    EXPECT_EQ(manager->GetLocalizedValue("Hello"), c.chosen);
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->font, "Latin");
    EXPECT_EQ(GameStore::GetString("Languages"), c.chosen) << "the stored choice is repaired";
    EXPECT_EQ(LogLines(LogLevel::Warning), 1);
    Destroy(&manager->gameObject());
    engine().Frame(0.016);
  }
}

// A lone French entry is not taken merely because it is there. The unknown stored name is left as
// it was, and the font stays empty because no entry was chosen.
TEST_F(LocalizationTest, ListWithoutTheStoredDeviceOrEnglishLanguageLoadsNothingAndStoresNothing) {
  GameStore::SetString("Languages", "Klingon");
  languages = {Entry("French")};
  LocalizationManager* manager = CreateManager();
  EXPECT_EQ(GameStore::GetString("Languages"), "Klingon");
  EXPECT_EQ(manager->GetLocalizedValue("Hello"), "Localized text not found");
  EXPECT_FALSE(manager->GetIsReady());
  EXPECT_EQ(manager->font, "");
}

TEST_F(LocalizationTest, MissingKeyReadsExactlyTheMissingText) {
  LocalizationManager* manager = CreateManager();
  EXPECT_EQ(manager->GetLocalizedValue("NoSuchKeyTxt"), "Localized text not found");
  EXPECT_EQ(manager->GetLocalizedValue(""), "Localized text not found");
  EXPECT_EQ(LogLines(LogLevel::Warning) + LogLines(LogLevel::Error), 0) << "a missing key logs nothing";
}

TEST_F(LocalizationTest, UnreadableOrDamagedFileLeavesAnEmptyTableAndOneLogLine) {
  struct Case {
    const char* name;
    std::string text;
    bool write;
  };
  // Each text breaks in a different way. The last has balanced brackets, so only its depth of
  // 100000 is unusual; a parser that recurses without a limit could exhaust the stack on it.
  const Case cases[] = {
      {"missing file", "", false},
      {"not JSON", "items: hello", true},
      {"cut short", R"({"items": {"hello": {"key": "Hello", "val)", true},
      {"items not an object", R"({"items": [{"key": "Hello", "value": "x"}]})", true},
      {"nesting far too deep", std::string(100000, '[') + std::string(100000, ']'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Debug::sink().Clear();
    // Removes the good file from SetUp or the damaged one from the previous case, so that the
    // "missing file" case really has none.
    std::filesystem::remove(assets / "lang/English.json");
    if (c.write) WriteLanguageFile("English", c.text);
    LocalizationManager* manager = CreateManager();
    EXPECT_TRUE(manager->localizedText.empty());
    EXPECT_EQ(manager->GetLocalizedValue("Hello"), "Localized text not found");
    EXPECT_FALSE(manager->GetIsReady());
    EXPECT_EQ(LogLines(LogLevel::Error), 1);
    Destroy(&manager->gameObject());
    engine().Frame(0.016);
    // With the instance cleared, the next case's manager counts as the first one and not as a
    // later copy, which would destroy itself.
    LocalizationManager::instance = nullptr;
  }
}

// Entries a and b go in, c repeats "First" and stops the load, so d is not reached. "First" keeps
// "1" rather than "again", and the manager does not report ready although two texts can be read.
TEST_F(LocalizationTest, RepeatedKeyEndsTheLoadThereWithTheEarlierEntriesKept) {
  WriteLanguageFile("English", R"({"items": {
      "a": {"key": "First", "value": "1"},
      "b": {"key": "Second", "value": "2"},
      "c": {"key": "First", "value": "again"},
      "d": {"key": "Third", "value": "3"}}})");
  LocalizationManager* manager = CreateManager();
  EXPECT_EQ(manager->GetLocalizedValue("First"), "1");
  EXPECT_EQ(manager->GetLocalizedValue("Second"), "2");
  EXPECT_EQ(manager->GetLocalizedValue("Third"), "Localized text not found");
  EXPECT_FALSE(manager->GetIsReady());
}

// Streaming assets inside a package are read through a request: the table is empty until it answers on a later frame.
TEST_F(LocalizationTest, UrlPathIsFetchedAndTheTableFillsOnALaterFrame) {
  Files::SetStreamingAssetsPath("file://" + assets.path());
  LocalizationManager* manager = CreateManager();
  EXPECT_EQ(manager->GetLocalizedValue("Hello"), "Localized text not found");
  EXPECT_FALSE(manager->GetIsReady());
  for (int i = 0; i < 3; ++i) engine().Frame(0.016);
  EXPECT_EQ(manager->GetLocalizedValue("Hello"), "English");
  EXPECT_TRUE(manager->GetIsReady());
}

// The settings panel starts a load and at once reloads the menu scene; the load must still finish.
TEST_F(LocalizationTest, LoadStartedJustBeforeASceneLoadRunsToItsEnd) {
  SceneManager::Register("LocalizationTestScene", [](Scene& scene) { scene.CreateObject("Widget"); });
  Files::SetStreamingAssetsPath("file://" + assets.path());
  LocalizationManager* manager = CreateManager();
  // Lets the load begun at creation finish, so the Russian load is the one still under way when
  // the scene changes.
  for (int i = 0; i < 3; ++i) engine().Frame(0.016);
  manager->StartLoading("lang/Russian.json");
  engine().LoadScene("LocalizationTestScene");
  for (int i = 0; i < 3; ++i) engine().Frame(0.016);
  ASSERT_TRUE(LocalizationManager::instance);
  EXPECT_EQ(LocalizationManager::instance->GetLocalizedValue("Hello"), "Russian");
}

// Picking two languages quickly: the answer of the first, slower load must not replace the second language's texts.
TEST_F(LocalizationTest, NewerLoadWinsOverAnOlderOneThatAnswersLater) {
  Files::SetStreamingAssetsPath("file://" + assets.path());
  LocalizationManager* manager = CreateManager();
  // The English load from creation is still waiting too, as no frame has run yet. Three answers
  // therefore compete, and only the one asked for last may fill the table.
  manager->StartLoading("lang/Russian.json");
  manager->StartLoading("lang/French.json");
  for (int i = 0; i < 3; ++i) engine().Frame(0.016);
  EXPECT_EQ(manager->GetLocalizedValue("Hello"), "French");
  EXPECT_EQ(manager->localizedText.size(), 1u);
}

// A build that fetches a language's font when it is picked (the browser): the switch waits for the font, then makes
// it the texts' font, stores the language and loads the scene.
TEST_F(LocalizationTest, SwitchWaitsForTheLanguagesFontBeforeTheNewSceneIsShown) {
  SceneManager::Register("LocalizationTestScene", [](Scene& scene) { scene.CreateObject("Widget"); });
  std::vector<std::string> asked;
  std::function<void()> arrive;
  // Stands in for the download: it notes the font asked for and keeps the callback, so the test
  // decides when the font arrives. The lambda refers to local variables, so it must be uninstalled
  // before they go out of scope.
  text::SetFontFetcher([&](const std::string& font, std::function<void()> arrived) {
    asked.push_back(font);
    arrive = std::move(arrived);
  });
  LocalizationManager* manager = CreateManager();
  manager->SwitchLanguage(Entry("\u0421hinese Traditional", "CJK"), "LocalizationTestScene");
  for (int i = 0; i < 5; ++i) engine().Frame(0.016);
  EXPECT_EQ(asked, std::vector<std::string>{"CJK"});
  EXPECT_EQ(manager->font, "Latin") << "the font is not switched before its files are in";
  // "English" was stored when the manager was created; the new name must not replace it while the
  // font is still on its way.
  EXPECT_EQ(GameStore::GetString("Languages"), "English");
  EXPECT_NE(engine().activeSceneName(), "LocalizationTestScene");
  ASSERT_TRUE(arrive);
  arrive();
  for (int i = 0; i < 3; ++i) engine().Frame(0.016);
  EXPECT_EQ(manager->font, "CJK");
  EXPECT_EQ(GameStore::GetString("Languages"), "\u0421hinese Traditional");
  EXPECT_EQ(engine().activeSceneName(), "LocalizationTestScene");
  text::SetFontFetcher(nullptr);
}

TEST_F(LocalizationTest, OneManagerServesTheRunAndLaterCopiesDestroyThemselves) {
  LocalizationManager* first = CreateManager();
  // Held as a Ref because it turns false once the object is destroyed, where a raw pointer would
  // dangle. The destruction shows only after a frame.
  Ref<GameObject> second = &CreateManager()->gameObject();
  engine().Frame(0.016);
  EXPECT_FALSE(second);
  EXPECT_EQ(LocalizationManager::instance.get(), first);
  SceneManager::Register("LocalizationTestScene", [](Scene& scene) { scene.CreateObject("Widget"); });
  engine().LoadScene("LocalizationTestScene");
  engine().Frame(0.016);
  EXPECT_EQ(LocalizationManager::instance.get(), first) << "the manager survives scene loads";
}

TEST_F(LocalizationTest, LocalizedTextSetsTextAndFontOrOnlyTheFont) {
  Device::SetSystemLanguage("ar");
  CreateManager();
  // Both labels ask for the key "Hello" and start with the same text, so any difference between
  // them comes from the isFont flag alone.
  auto makeWidget = [&](bool isFont) {
    GameObject* object = engine().CreateObject("Label");
    Text& text = object->AddComponent<Text>();
    text.text = "own text";
    object->AddComponent<LocalizedText>("Hello", isFont);
    return &text;
  };
  Text* localized = makeWidget(false);
  Text* fontOnly = makeWidget(true);
  engine().Frame(0.016);
  EXPECT_EQ(localized->text, "Arab");
  EXPECT_EQ(fontOnly->text, "own text");
  EXPECT_EQ(localized->font, "Arabic");
  EXPECT_EQ(fontOnly->font, "Arabic");
}

}  // namespace
}  // namespace sky
