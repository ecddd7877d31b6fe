// The shipped language files: every language of the list has a complete file with exactly the English keys, and every
// key that code or data asks for is there, so no screen can show the missing-text string.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "presentation/LanguageNames.h"
#include "presentation/Languages.h"
#include "presentation/LocalizationTable.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

const fs::path kData = SKYLOFT_DATA_DIR;
const fs::path kSources = kData.parent_path();

std::string ReadFile(const fs::path& path) { return Files::ReadAllText(path.string()).value_or(""); }

std::vector<Languages> ShippedLanguages() { return ReadLanguageList(ReadFile(kData / "content/languages.json")).value; }

// The keys of a language file in file order, read as the game reads them.
std::vector<std::string> KeysInOrder(const fs::path& path) {
  std::vector<std::string> keys;
  const auto parsed = Json::Parse(ReadFile(path));
  if (!parsed.value) return keys;
  for (const auto& [name, entry] : (*parsed.value)["items"].items()) keys.push_back(entry["key"].get<std::string>());
  return keys;
}

// Localization keys named in the game's sources: the argument of GetLocalizedValue and of LocalizedText, and a `key`
// member set from a literal.
std::set<std::string> KeysUsedInCode() {
  static const std::regex kUse(
      R"re((?:GetLocalizedValue\s*\(|LocalizedText\s*>?\s*\(|LocalizedText\s*\{|\bkey\s*=)\s*"([^"]+)")re");
  std::set<std::string> keys;
  for (const char* folder : {"board", "persistence", "world", "economy", "presentation", "services", "scenes", "art", "app"}) {
    if (!fs::exists(kSources / folder)) continue;
    for (const auto& file : fs::recursive_directory_iterator(kSources / folder)) {
      const auto extension = file.path().extension();
      if (extension != ".cpp" && extension != ".h") continue;
      const std::string text = ReadFile(file.path());
      for (std::sregex_iterator it(text.begin(), text.end(), kUse), end; it != end; ++it) keys.insert((*it)[1]);
    }
  }
  return keys;
}

// Localization keys named in the scene data: string members called "idTranslate", or whose name is a word joined to
// "Key" ("keyLevelName", "KeyNameBuild", "NameKey"). A bare "key" is something else (a musical key).
void CollectDataKeys(const Json::Value& value, std::set<std::string>& keys) {
  if (value.is_array())
    for (const auto& item : value) CollectDataKeys(item, keys);
  if (!value.is_object()) return;
  static const std::regex kKeyMember("^([kK]ey[A-Z].*|.+Key|idTranslate)$");
  for (const auto& [name, member] : value.items()) {
    // The country's name on its level-complete panel is shown as it stands, not looked up.
    if (name == "KeyCountryName") continue;
    if (member.is_string() && std::regex_match(name, kKeyMember)) keys.insert(member.get<std::string>());
    CollectDataKeys(member, keys);
  }
}

std::set<std::string> KeysUsedInData() {
  std::set<std::string> keys;
  for (const auto& file : fs::recursive_directory_iterator(kData / "content"))
    if (file.path().extension() == ".json")
      if (auto parsed = Json::Parse(ReadFile(file.path())); parsed.value) CollectDataKeys(*parsed.value, keys);
  return keys;
}

TEST(LanguageFiles, EveryLanguageTheGameCanChooseIsShipped) {
  std::set<std::string> shipped;
  for (const auto& language : ShippedLanguages()) shipped.insert(language.NameLang);
  for (const char* device : {"English", "Russian", "German", "Korean", "ChineseSimplified", "ChineseTraditional", "Spanish",
                             "French", "Italian", "Japanese", "Polish", "Portuguese", "Turkish", "Arabic"})
    EXPECT_TRUE(shipped.contains(LanguageNameForSystemLanguage(device))) << device;
  EXPECT_EQ(shipped.size(), 14u);
}

TEST(LanguageFiles, EveryFileReadsWholeWithExactlyTheEnglishKeysAndNoEmptyText) {
  const auto english = KeysInOrder(kData / "lang/English.json");
  ASSERT_FALSE(english.empty());
  for (const auto& language : ShippedLanguages()) {
    SCOPED_TRACE(language.FileNameLang);
    const auto result = ReadLocalizationText(ReadFile(kData / language.FileNameLang));
    EXPECT_TRUE(result.clean()) << result.problems.front().Text();
    EXPECT_EQ(KeysInOrder(kData / language.FileNameLang), english);
    for (const auto& [key, text] : result.value) EXPECT_FALSE(text.empty()) << key;
  }
}

TEST(LanguageFiles, EveryLanguageFontIsAFontOfTheFontList) {
  const auto fonts = Json::Parse(ReadFile(kData / "content/fonts.json"));
  ASSERT_TRUE(fonts.value);
  for (const auto& language : ShippedLanguages())
    EXPECT_TRUE((*fonts.value)["fonts"].contains(language.font)) << language.NameLang << ": " << language.font;
}

TEST(LanguageFiles, EveryKeyUsedInCodeOrDataHasAnEnglishText) {
  const auto english = KeysInOrder(kData / "lang/English.json");
  const std::set<std::string> known(english.begin(), english.end());
  std::set<std::string> used = KeysUsedInCode();
  ASSERT_TRUE(used.contains("LoadingTxt")) << "the scan must see the start scene's text";
  used.merge(KeysUsedInData());
  for (const auto& key : used) EXPECT_TRUE(known.contains(key)) << "no text for the key " << key;
}

}  // namespace
}  // namespace sky
