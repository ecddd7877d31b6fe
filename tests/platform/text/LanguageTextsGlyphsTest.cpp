// Every text of every shipped language comes out of that language's font with real glyphs: a translation that uses a
// character its font lacks would show an empty box on screen.
#include <gtest/gtest.h>


#include "platform/files/Files.h"
#include "platform/text/ArabicShaping.h"
#include "platform/text/Utf8.h"
#include "presentation/Languages.h"
#include "presentation/LocalizationTable.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

std::string ReadDataFile(const std::string& name) {
  return Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + name).value_or("");
}

TEST(LanguageTexts, EveryTextOfEveryLanguageHasItsGlyphsInItsFont) {
  const auto languages = ReadLanguageList(ReadDataFile("content/languages.json")).value;
  ASSERT_FALSE(languages.empty());
  for (const auto& language : languages) {
    SCOPED_TRACE(language.NameLang);
    const auto read = ReadLocalizationText(ReadDataFile(language.FileNameLang));
    ASSERT_TRUE(read.clean());
    const LocalizationTable& table = read.value;
    const FontChain& chain = testing::GameFonts().Get(language.font);
    for (const auto& [key, value] : table) {
      for (char32_t cp : ShapeArabic(DecodeUtf8(value))) {
        const GlyphRef ref = chain.Resolve(cp);
        EXPECT_TRUE(ref.found && ref.glyph != 0) << key << ": U+" << std::hex << static_cast<unsigned>(cp);
      }
    }
  }
}

}  // namespace
}  // namespace sky::text
