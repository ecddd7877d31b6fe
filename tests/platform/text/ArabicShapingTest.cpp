#include "platform/text/ArabicShaping.h"

#include <gtest/gtest.h>

namespace sky::text {
namespace {

struct ShapeCase {
  const char* name;
  std::u32string logical;
  std::u32string expected;
};

TEST(ArabicShaping, LettersTakeTheFormsOfTheirJoiningNeighbours) {
  const ShapeCase cases[] = {
      // seen initial, lam + alef as the final lam-alef ligature, meem isolated (alef does not join forward)
      {"salam", U"سلام", {0xFEB3, 0xFEFC, 0xFEE1}},
      // meem initial, reh final, hah initial after the right-joining reh, beh medial, alef final
      {"marhaba", U"مرحبا", {0xFEE3, 0xFEAE, 0xFEA3, 0xFE92, 0xFE8E}},
      {"kitab", U"كتاب", {0xFEDB, 0xFE98, 0xFE8E, 0xFE8F}},
      {"allah: alef isolated, lam initial, lam medial, heh final", U"الله", {0xFE8D, 0xFEDF, 0xFEE0, 0xFEEA}},
      {"la alone: isolated ligature", U"لا", {0xFEFB}},
      {"lam with alef hamza above", U"لأ", {0xFEF7}},
      {"lam with alef hamza below after a joining letter", U"بلإ", {0xFE91, 0xFEFA}},
      {"lam with alef madda", U"لآ", {0xFEF5}},
      {"hamza never joins", U"ءب", {0xFE80, 0xFE8F}},
      {"teh marbuta final", U"بة", {0xFE91, 0xFE94}},
      {"single letter isolated", U"ب", {0xFE8F}},
      {"words joined only within themselves", U"بب بب", {0xFE91, 0xFE90, U' ', 0xFE91, 0xFE90}},
      {"vowel mark is transparent and kept after its letter", U"سَلام", {0xFEB3, 0x064E, 0xFEFC, 0xFEE1}},
      {"tatweel joins both sides and stays", U"بـب", {0xFE91, 0x0640, 0xFE90}},
      {"latin and digits pass unchanged", U"Level 12", U"Level 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShapeArabic(c.logical), c.expected);
  }
}

}  // namespace
}  // namespace sky::text
