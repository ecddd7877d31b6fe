/*
 * Builds font libraries from the game's list and from small inline JSON lists, then checks which
 * face of a chain supplies a glyph and which messages the loading and the lookups leave in the
 * log. The log sink is shared by the whole process, so the fixture empties it before each test and
 * the expected counts cover that test alone. Coverage tests use the library cached by GameFonts(),
 * while tests that count messages build their own, because the cached one logs only when it is
 * first loaded.
 */
#include "platform/text/FontLibrary.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/text/ArabicShaping.h"
#include "platform/text/Utf8.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

using testing::GameFonts;

// An absolute path, so it needs no base directory. The tests that list it as their working face
// depend on this font being installed.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Matches the level exactly and the text by substring. An empty part is found in every text, so it
// counts all entries of that level, which is how the tests assert that nothing was logged.
int LinesContaining(LogLevel level, const std::string& part) {
  int count = 0;
  for (const auto& e : Debug::sink().entries())
    if (e.level == level && e.text.find(part) != std::string::npos) ++count;
  return count;
}

int ErrorsContaining(const std::string& part) { return LinesContaining(LogLevel::Error, part); }

class FontLibraryTest : public ::testing::Test {
 protected:
  // Without this, messages of an earlier test in the same process would add to the exact counts
  // below.
  void SetUp() override { Debug::sink().Clear(); }
};

struct CoverageCase {
  const char* language;
  const char* font;
  std::string sample;
};

// Every shipped language's sample text must come out of its font chain with real glyphs, never .notdef boxes.
TEST_F(FontLibraryTest, EveryShippedLanguageSampleResolvesToRealGlyphs) {
  const CoverageCase cases[] = {
      {"English", "Latin", "Record: 1,250 m! Level complete?"},
      {"Russian", "Latin", "Рекорд! Уровень пройден. Съешь ещё этих мягких французских булок, да выпей же чаю. ЁЩЪЭЮЯ"},
      {"Deutsch", "Latin", "Größe, Übung, Äpfel, Öl, Straße"},
      {"Spanish", "Latin", "¡Nivel completado! ¿Jugar otra vez? Año, niño"},
      {"French", "Latin", "Niveau terminé, cœur, garçon, « où » êtes-vous"},
      {"Italian", "Latin", "Perché città è già più"},
      {"Polish", "Latin", "Zażółć gęślą jaźń ŁŚĆ"},
      {"Portuguese", "Latin", "Nível concluído, ações, coração, você"},
      {"Turkish", "Latin", "Seviye tamamlandı: İstanbul, ığdır, şöyle, ğ"},
      {"Chinese simplified", "CJK", "你好世界，欢迎来到天空之城！最高纪录：１２３米。"},
      {"Chinese traditional", "CJK", "歡迎來到天空之城，關卡完成。"},
      {"Japanese", "CJK", "こんにちは、レベルクリア！記録を更新しました。"},
      {"Korean", "Korean", "안녕하세요, 레벨 완료! 최고 기록"},
      {"Arabic", "Arabic", "مرحبا بكم في اللعبة، المستوى مكتمل! أفضل نتيجة ٣٤٥"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const FontChain& chain = GameFonts().Get(c.font);
    ASSERT_NE(chain.primary(), nullptr);
    // Shaping comes before the lookup because the screen shows presentation forms, not the base
    // letters of the text. A font with the base letters but without their joined forms has to fail
    // here.
    for (char32_t cp : ShapeArabic(DecodeUtf8(c.sample))) {
      const GlyphRef ref = chain.Resolve(cp);
      // Glyph 0 is the .notdef box, so a reference counts as real only when it is found and its
      // index is not 0.
      EXPECT_TRUE(ref.found && ref.glyph != 0) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
  }
}

TEST_F(FontLibraryTest, GameFontListLoadsEveryFileWithoutErrors) {
  // Loads a second copy on purpose: the messages of the GameFonts() copy may have been logged and
  // cleared in an earlier test.
  const FontLibrary library = FontLibrary::LoadFile(FontLibrary::DefaultPath());
  EXPECT_EQ(LinesContaining(LogLevel::Error, ""), 0);
  EXPECT_EQ(LinesContaining(LogLevel::Warning, ""), 0) << "every font package is installed";
  EXPECT_EQ(library.defaultFont().name(), "Latin");
  for (const char* name : {"Latin", "LatinBold", "CJK", "Korean", "Arabic"}) {
    const FontChain* chain = library.Find(name);
    ASSERT_NE(chain, nullptr) << name;
    EXPECT_GE(chain->faces().size(), 2u) << name << ": a first face and a fallback";
  }
}

TEST_F(FontLibraryTest, ArabicPresentationFormsComeFromTheArabicFontsFirstFace) {
  const FontChain& chain = GameFonts().Get("Arabic");
  // Compares the face and not just the found flag, since a fallback face could supply a form too,
  // and joined letters taken from two faces would not match in stroke or height.
  for (char32_t form : {0xFEB3, 0xFEFC, 0xFEE1, 0xFEFB, 0xFE8D}) EXPECT_EQ(chain.Resolve(form).font, chain.primary());
}

TEST_F(FontLibraryTest, CharacterMissingFromTheFirstFaceFallsBackToTheNext) {
  const FontChain& latin = GameFonts().Get("Latin");
  const GlyphRef han = latin.Resolve(U'天');
  // Has to stop the test on failure, because the lines below say something about a fallback face
  // only if one had the character.
  ASSERT_TRUE(han.found);
  EXPECT_NE(han.font, latin.primary());
  EXPECT_NE(han.font->name().find("Droid"), std::string::npos);
  EXPECT_EQ(latin.Resolve(U'A').font, latin.primary());
}

TEST_F(FontLibraryTest, CharacterInNoFaceGivesTheFirstFacesNotdef) {
  const FontChain& latin = GameFonts().Get("Latin");
  // The reference still carries a font when nothing is found, so callers must test found and not
  // the pointer. Code that measures glyphs can then use ref.font without a null check.
  const GlyphRef ref = latin.Resolve(0x10FFFD);  // private use: no font has it
  EXPECT_FALSE(ref.found);
  EXPECT_EQ(ref.font, latin.primary());
  EXPECT_EQ(ref.glyph, 0);
}

TEST_F(FontLibraryTest, MissingFontFileLogsOneWarningAndTheChainFallsBack) {
  // Both chains name the same missing file first and a real one second, so the file is asked for
  // twice but may be warned about once.
  const std::string json = std::string(R"({"defaultFont": "A", "fonts": {)") +
                           R"("A": ["/nonexistent/Missing.ttf", ")" + kDejaVu + R"("],)" +
                           R"("B": ["/nonexistent/Missing.ttf", ")" + kDejaVu + R"("]}})";
  const FontLibrary library = FontLibrary::FromJson(json, "");
  EXPECT_EQ(LinesContaining(LogLevel::Warning, "/nonexistent/Missing.ttf"), 1) << "one warning per file, not per chain";
  EXPECT_EQ(LinesContaining(LogLevel::Error, ""), 0);
  for (const char* name : {"A", "B"}) {
    const FontChain& chain = library.Get(name);
    // The missing file leaves no empty slot: of two listed paths one face remains, and it becomes
    // the first face of the chain.
    ASSERT_EQ(chain.faces().size(), 1u) << name;
    EXPECT_TRUE(chain.Resolve(U'Ж').found) << name;
  }
}

// A machine without a language's font package still shows that language's texts, in the default font.
TEST_F(FontLibraryTest, ChainWithoutAnyLoadableFileUsesTheDefaultFont) {
  const std::string json = std::string(R"({"defaultFont": "Latin", "fonts": {"Latin": [")") + kDejaVu +
                           R"("], "Korean": ["missing-a.ttf", "missing-b.ttf"]}})";
  // The base directory is put in front of relative entries, so missing-a.ttf is looked for as
  // /nowhere/missing-a.ttf.
  const FontLibrary library = FontLibrary::FromJson(json, "/nowhere");
  EXPECT_EQ(LinesContaining(LogLevel::Warning, "Font file not found: /nowhere/missing-a.ttf"), 1)
      << "relative paths start at baseDir";
  EXPECT_EQ(LinesContaining(LogLevel::Warning, "Font \"Korean\" has no usable font file"), 1);
  const FontChain& chain = library.Get("Korean");
  // Compares addresses: Get hands out the library's own default chain, not a copy made for Korean.
  EXPECT_EQ(&chain, &library.defaultFont());
  EXPECT_FALSE(ArrangeText("Hello", chain, {}).glyphs.empty());
  // A repeated lookup takes the same path again and must not turn into an unknown-font error
  // either.
  library.Get("Korean");
  EXPECT_EQ(LinesContaining(LogLevel::Error, ""), 0) << "a known font without files is not an unknown font";
}

TEST_F(FontLibraryTest, BrokenListsAndFilesAreReportedNotFatal) {
  struct BrokenCase {
    const char* name;
    std::string json;
    std::string error;
  };
  // The file that is not a font is the font list itself: it exists, so the case reaches the font
  // parser instead of ending as a missing file. The last case offers two raster sizes, neither of
  // them usable.
  const BrokenCase cases[] = {
      {"not JSON", "{\"fonts\": [", "Font list is not a JSON object"},
      {"no fonts object", R"({"defaultFont": "Latin"})", "Font list has no \"fonts\" object"},
      {"entry not a list of paths", R"({"fonts": {"Latin": "DejaVuSans.ttf"}})", "\"Latin\" must be a list of font file paths"},
      {"a file that is not a font", R"({"fonts": {"Latin": [")" + FontLibrary::DefaultPath() + R"("]}})",
       "not a TrueType font"},
      {"bad raster sizes", R"({"rasterSizes": [0, "big"], "fonts": {}})", "\"rasterSizes\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the test and not for each case, so the log is emptied again here.
    // Otherwise an error from one case could satisfy the next.
    Debug::sink().Clear();
    const FontLibrary library = FontLibrary::FromJson(c.json, "");
    // At least one, because a broken list may lead to further errors after the expected one.
    EXPECT_GE(ErrorsContaining(c.error), 1);
    // Whatever the list lacks, the library still has a raster size and a default font. That font
    // may have no faces, and then Resolve answers with found false.
    EXPECT_FALSE(library.rasterSizes().empty());
    EXPECT_FALSE(library.defaultFont().Resolve(U'a').found);
  }
}

TEST_F(FontLibraryTest, UnknownFontNameLogsOnceAndGivesTheDefault) {
  // Uses its own library, so that the expected single message does not depend on names looked up
  // earlier in the shared one.
  const FontLibrary fonts = FontLibrary::FromJson(R"({"defaultFont": "Latin", "fonts": {"Latin": [")" + std::string(kDejaVu) + R"("]}})", "");
  const FontChain& first = fonts.Get("Klingon");
  const FontChain& second = fonts.Get("Klingon");
  EXPECT_EQ(&first, &fonts.defaultFont());
  EXPECT_EQ(&second, &fonts.defaultFont());
  EXPECT_EQ(ErrorsContaining("Unknown font \"Klingon\""), 1);
}

TEST_F(FontLibraryTest, MissingListFileIsReported) {
  const FontLibrary library = FontLibrary::LoadFile("/nonexistent/fonts.json");
  EXPECT_EQ(ErrorsContaining("Cannot read font list: /nonexistent/fonts.json"), 1);
  // A list that cannot be read still yields a library object, only one without fonts.
  EXPECT_TRUE(library.names().empty());
}

}  // namespace
}  // namespace sky::text
