/*
 * Checks two functions on player-style names given as raw UTF-8: CleanDisplayName, which removes
 * unwanted characters, and HasVisibleCharacter, which tells whether anything in a text would be
 * seen. They answer different questions: cleaning may return an empty string, and a text full of
 * valid characters can still show nothing.
 */
#include <gtest/gtest.h>

#include "platform/text/NameCleaning.h"

namespace sky::text {
namespace {

TEST(NameCleaning, DropsSeparatorsControlsBidiFormattingAndBrokenBytesOnly) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  // Adjacent literals are split on purpose: a hex escape takes every hex digit that follows, so
  // \x85 directly before b would be read as one longer escape. The NUL is appended separately
  // because building a string from a literal stops at the first NUL. Removal works on decoded
  // characters: C2 85 is well-formed UTF-8 yet goes, as it decodes to the control U+0085.
  const Case cases[] = {
      {"plain", "Skyler_99", "Skyler_99"},
      {"letters of other scripts", "Дарья 李 ناديا", "Дарья 李 ناديا"},
      {"emoji", "Zoe \xF0\x9F\x99\x82", "Zoe \xF0\x9F\x99\x82"},
      {"store separators", "a|b&c", "abc"},
      {"C0 controls and DEL", std::string("a\tb\nc\rd\x1b") + '\0' + "e\x7f", "abcde"},
      {"C1 control", "a\xC2\x85" "b\xC2\x9F", "ab"},
      {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "ab"},
      {"marks", "a\xE2\x80\x8E" "b\xE2\x80\x8F" "c\xD8\x9C", "abc"},
      {"embeddings and overrides", "\xE2\x80\xAA" "a\xE2\x80\xAB" "b\xE2\x80\xAC" "c\xE2\x80\xAD" "d\xE2\x80\xAE", "abcd"},
      {"isolates", "\xE2\x81\xA6" "a\xE2\x81\xA7" "b\xE2\x81\xA8" "c\xE2\x81\xA9", "abc"},
      {"stray and cut bytes", "a\xFF" "b\x80" "c\xE2\x82", "abc"},
      {"overlong and surrogate forms", "a\xC0\xAF" "b\xED\xA0\x80" "c", "abc"},
      {"nothing left", "|&\x01", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CleanDisplayName(c.in), c.out);
    // Feeding the expected output back in makes sure that removing something doesn't leave a new
    // sequence that a second pass would remove.
    EXPECT_EQ(CleanDisplayName(c.out), c.out) << "cleaning twice changes nothing";
  }
}

TEST(NameCleaning, ANameOfOnlyBlankOrInvisibleCharactersHasNothingVisible) {
  // Combining marks count as invisible only without a base: the accent alone gives false, while
  // the same accent after an a gives true.
  const struct {
    const char* name;
    std::string text;
    bool visible;
  } cases[] = {
      {"empty", "", false},
      {"spaces and no-break spaces", "  \xC2\xA0\xE3\x80\x80", false},
      {"zero-width space, joiners and word joiner", "\xE2\x80\x8B\xE2\x80\x8C\xE2\x80\x8D\xE2\x81\xA0\xEF\xBB\xBF", false},
      {"combining marks alone", "\xCC\x81\xCC\x88\xCD\xA3", false},
      {"Hangul fillers", "\xE3\x85\xA4\xE3\x85\xA4\xE3\x85\xA4", false},
      {"variation selectors and a tag", "\xEF\xB8\x8F\xF3\xA0\x80\x81", false},
      {"one letter among them", "\xE2\x80\x8B" "a\xCC\x81", true},
      {"a letter of another script", "\xE6\x9D\x8E", true},
      {"an emoji", "\xF0\x9F\x99\x82", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasVisibleCharacter(c.text), c.visible);
  }
}

}  // namespace
}  // namespace sky::text
