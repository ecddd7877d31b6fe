// The game's bidi ordering and Arabic shaping against FriBidi's: every Arabic text the game ships, and mixed texts
// of numbers, ranges, Latin names and vowel marks, must come out in the same visual order with the same forms.
#include <fribidi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/text/TextArrangement.h"
#include "platform/text/Utf8.h"
#include "tests/platform/text/GameFonts.h"

namespace sky::text {
namespace {

using testing::GameFonts;
using testing::LineText;

// FriBidi's visual line (auto paragraph direction, mirroring, marks after their letters, Arabic presentation forms and
// lam-alef ligatures), with what it leaves in place of a joined letter taken out as the game draws nothing there, and
// the hamza in its one presentation form as the game writes it (the same glyph), a tab drawn as the space it is.
std::u32string ReferenceVisual(const std::u32string& logical) {
  std::vector<FriBidiChar> in(logical.begin(), logical.end());
  std::vector<FriBidiChar> out(in.size() + 1);
  FriBidiParType direction = FRIBIDI_PAR_ON;
  fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &direction, out.data(), nullptr, nullptr, nullptr);
  std::u32string visual;
  for (std::size_t i = 0; i < in.size(); ++i)
    if (out[i] != 0xFEFF && out[i] != 0x200B) visual += static_cast<char32_t>(out[i] == 0x0621 ? 0xFE80 : out[i] == U'\t' ? U' ' : out[i]);
  return visual;
}

std::u32string GameVisual(const std::string& utf8) {
  return LineText(ArrangeText(utf8, GameFonts().Get("Arabic"), {}), 0);
}

std::vector<std::string> ShippedArabicTexts() {
  std::ifstream file(Files::streamingAssetsPath() + "/lang/Arabic.json");
  std::stringstream text;
  text << file.rdbuf();
  std::vector<std::string> values;
  const auto body = nlohmann::json::parse(text.str(), nullptr, false);
  std::vector<const nlohmann::json*> pending = {&body};
  while (!pending.empty()) {
    const nlohmann::json* node = pending.back();
    pending.pop_back();
    if (node->is_object() && node->contains("value") && (*node)["value"].is_string()) {
      const std::string value = (*node)["value"];
      if (value.find('\n') == std::string::npos) values.push_back(value);  // one line each
      continue;
    }
    if (node->is_structured())
      for (const auto& child : *node) pending.push_back(&child);
  }
  return values;
}

TEST(BidiReference, MixedTextsComeOutAsFriBidiOrdersThem) {
  const char* const cases[] = {
      "نقاط 10-20",          "نقاط 10 - 20",  "عُد",           "حسنًا",          "سَلام عليكم",
      "المستوى 3 من 12",     "Skyloft لعبة",  "لعبة Skyloft!", "(سلام) 25%",     "الرصيد: 1,250 عملة",
      "السعر -5",            "+300 عملة",     "Hi سلام!",      "1. الأول 2. الثاني", "لا إله",   "سلام 3.5%",  "العب\t10",  "٣٠ نقطة",  "Top 10 سلام 5",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(GameVisual(text), ReferenceVisual(DecodeUtf8(text)));
  }
}

TEST(BidiReference, EveryShippedArabicTextComesOutAsFriBidiOrdersIt) {
  const std::vector<std::string> texts = ShippedArabicTexts();
  ASSERT_GT(texts.size(), 50u) << "the Arabic language file was read";
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(GameVisual(text), ReferenceVisual(DecodeUtf8(text)));
  }
}

}  // namespace
}  // namespace sky::text
