/*
 * Runs the UTF-8 decoder, encoder, validator, sanitizer and length helpers over literal byte
 * strings and compares exact results. One shared table of bytes and expected code points drives
 * two tests: the first checks decoding, the second derives validity and sanitized output from the
 * same expectations, so the functions cannot drift apart. The remaining tests use short strings
 * whose offsets can be counted by hand.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky::text {
namespace {

constexpr char32_t R = kReplacementChar;

// The input is a std::string rather than a C string so that a case can carry a NUL byte with an
// explicit length.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

// Built on the first call and shared afterwards. Literals such as "a\x80" "b" are split because a
// hex escape takes as many hex digits as follow, so an unsplit b would join the escape. A cut-off
// but so far valid start, E4 B8, becomes one replacement, while ED A0 80 becomes three, because A0
// may not follow ED.
const std::vector<DecodeCase>& DecodeCases() {
  static const std::vector<DecodeCase> cases = {
      {"ascii", "abc", U"abc"},
      {"embedded NUL", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
      {"two-byte Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8", U"При"},
      {"three-byte CJK", "\xE4\xB8\xAD\xE6\x96\x87", U"中文"},
      {"four-byte emoji", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"Arabic", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", U"سلام"},
      {"lone continuation byte", "a\x80" "b", {U'a', R, U'b'}},
      {"bytes never used in UTF-8", "\xC0\xC1\xF5\xFF", {R, R, R, R}},
      {"two-byte overlong slash", "\xC0\xAF", {R, R}},
      {"three-byte overlong", "\xE0\x80\xAF", {R, R, R}},
      {"UTF-16 surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"truncated three-byte sequence before ascii", "\xE4\xB8" "a", {R, U'a'}},
      {"truncated four-byte sequence at the end", "x\xF0\x9F\x98", {U'x', R}},
      {"lead byte followed by a new lead", "\xD0\xD0\x9F", {R, U'П'}},
      {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
  };
  return cases;
}

// Takes its argument by value, so the table's expected text stays intact.
std::u32string WithoutReplacements(std::u32string text) {
  std::erase(text, R);
  return text;
}

TEST(Utf8, DecodesValidTextAndReplacesEachIllFormedSubsequenceOnce) {
  for (const auto& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
  }
}

// None of the cases holds a real U+FFFD, so every replacement in the decoded text marks an ill-formed sequence.
TEST(Utf8, ValidityAndSanitizingAgreeWithTheDecoder) {
  for (const auto& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    const bool wellFormed = c.expected.find(R) == std::u32string::npos;
    EXPECT_EQ(IsValidUtf8(c.bytes), wellFormed);
    // With false, ill-formed bytes are dropped, not replaced: "a\x80" "b" has to come out as "ab".
    EXPECT_EQ(SanitizeUtf8(c.bytes, false), EncodeUtf8(WithoutReplacements(c.expected)));
  }
}

TEST(Utf8, SanitizingDropsControlCharactersOnlyWhenAsked) {
  const std::string text = "a\tb\x7F" "c\n\xC3\xA9";
  EXPECT_EQ(SanitizeUtf8(text, false), text);
  // Tab, DEL and newline go, while both bytes of é stay although they lie above the ASCII range.
  EXPECT_EQ(SanitizeUtf8(text, true), "abc\xC3\xA9");
}

TEST(Utf8, LengthsCountCharactersAndSixteenBitUnits) {
  // Characters of 1, 2, 3 and 4 bytes, 10 in all. The last needs two 16-bit units, which makes
  // 1+1+1+2 = 5, and it starts at byte 1+2+3 = 6.
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(CodePointCount(text), 4u);
  EXPECT_EQ(Utf16Length(text), 5u);
  EXPECT_EQ(ByteOffsetOfCodePoint(text, 3), 6u);
  // An index beyond the last character gives the end of the text.
  EXPECT_EQ(ByteOffsetOfCodePoint(text, 9), text.size());
  // Four units would cut the emoji's pair in half, so it is left out whole and three units remain.
  EXPECT_EQ(PrefixWithinUtf16(text, 4), "a\xC3\xA9\xE2\x82\xAC");
}

TEST(Utf8, CountsTakeEachIllFormedSequenceAsOneCharacter) {
  const std::string text = "\xE4\xB8" "a\x80";  // truncated sequence, letter, stray continuation byte
  EXPECT_EQ(CodePointCount(text), 3u);
  EXPECT_EQ(ByteOffsetOfCodePoint(text, 1), 2u);
  EXPECT_EQ(DecodeUtf8Char(text, 0).length, 2u);
  EXPECT_FALSE(DecodeUtf8Char(text, 0).wellFormed);
}

TEST(Utf8, NeverReadsPastTheEndOfTheView) {
  // The bytes after the view would complete the sequence; a decoder that looks past the end would produce 'П'.
  const char buffer[] = "\xD0\x9F";
  EXPECT_EQ(DecodeUtf8(std::string_view(buffer, 1)), std::u32string(1, R));
  const char cjk[] = "\xE4\xB8\xAD";
  EXPECT_EQ(DecodeUtf8(std::string_view(cjk, 2)), std::u32string(1, R));
}

TEST(Utf8, EncodeRoundTripsValidTextAndReplacesImpossibleCodePoints) {
  const std::string text = "Skyloft Небо 天空 سماء \xF0\x9F\x98\x80";
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  // A lone surrogate and a value just above U+10FFFF have no UTF-8 form; each becomes EF BF BD,
  // the encoding of U+FFFD.
  EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, U'a', 0x110000}), "\xEF\xBF\xBD" "a" "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace sky::text
