/*
 * Checks the two steps a nickname goes through: CleanNickname removes, trims and shortens, then
 * IsAcceptableNickname judges what is left. The order matters, because a name can be long enough
 * as typed and too short once cleaned.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/NicknameText.h"
#include "platform/text/Utf8.h"

namespace sky::text {
namespace {

struct CleanCase {
  const char* name;
  std::string text;
  std::string cleaned;
  bool acceptable;
};

TEST(NicknameText, CleaningDropsWhatCouldBreakARowOrTheStore) {
  // "a|b" has three characters but cleans to "ab", which is refused, while "Ann" passes. After 17
  // letters one unit is left of the eighteen; the four-byte emoji needs more, so it is dropped
  // whole and 17 letters remain.
  const CleanCase cases[] = {
      {"plain name", "Skyler", "Skyler", true},
      {"store separators", "a|b&c|d", "abcd", true},
      {"only separators", "|&|&|&", "", false},
      {"control characters", "ab\tc\x01\x7f" "d\xC2\x85", "abcd", true},
      {"bidi override and isolates", "\xE2\x80\xAE" "evil\xE2\x81\xA6" "x\xE2\x81\xA9", "evilx", true},
      {"marks", "\xE2\x80\x8F" "abc\xD8\x9C", "abc", true},
      {"ill-formed UTF-8", "ab\xFF\xC0\xAF" "c", "abc", true},
      {"spaces at the ends", "   Ann  ", "Ann", true},
      {"inner spaces kept", "A n n", "A n n", true},
      {"too short after cleaning", "a|b", "ab", false},
      {"cut to eighteen units", std::string(30, 'x'), std::string(18, 'x'), true},
      {"cut on a character boundary", std::string(17, 'x') + "\xF0\x9F\x98\x80", std::string(17, 'x'), true},
      {"Cyrillic and Arabic letters kept", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD8\xB3", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD8\xB3", true},
  };
  for (const CleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cleaned = CleanNickname(c.text);
    EXPECT_EQ(cleaned, c.cleaned);
    EXPECT_EQ(IsAcceptableNickname(cleaned), c.acceptable);
    // Would fail if shortening cut through a multi-byte character.
    EXPECT_TRUE(IsValidUtf8(cleaned));
    EXPECT_EQ(CleanNickname(cleaned), cleaned) << "cleaning twice changes nothing";
  }
}

}  // namespace
}  // namespace sky::text
