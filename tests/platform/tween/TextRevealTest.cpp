/*
 * Checks how many visible characters a text has and what its first n characters look like, for
 * plain text, text with tags and malformed UTF-8. Each test builds one reveal and asks it for
 * prefixes of growing length.
 */
#include <gtest/gtest.h>

#include "platform/tween/TextReveal.h"

namespace sky {
namespace {

TEST(TextReveal, CountsCodePointsNotBytes) {
  TextReveal reveal("h\xC3\xA9\xE2\x86\x92\xF0\x9F\x98\x80!", false);  // h, é, →, 😀, !
  EXPECT_EQ(reveal.visibleCount(), 5u);
  EXPECT_EQ(reveal.Prefix(0), "");
  EXPECT_EQ(reveal.Prefix(2), "h\xC3\xA9");
  EXPECT_EQ(reveal.Prefix(3), "h\xC3\xA9\xE2\x86\x92");
  EXPECT_EQ(reveal.Prefix(4), "h\xC3\xA9\xE2\x86\x92\xF0\x9F\x98\x80");
  // A count above the total gives the full text.
  EXPECT_EQ(reveal.Prefix(99), "h\xC3\xA9\xE2\x86\x92\xF0\x9F\x98\x80!");
}

TEST(TextReveal, RichTextTagsTakeNoPlaceAndStayWellFormed) {
  TextReveal reveal("a<b>bc</b>d", true);
  EXPECT_EQ(reveal.visibleCount(), 4u);
  // Tags are kept even where their content is still hidden, so each opened tag is also closed.
  EXPECT_EQ(reveal.Prefix(1), "a<b></b>");
  EXPECT_EQ(reveal.Prefix(2), "a<b>b</b>");
  EXPECT_EQ(reveal.Prefix(4), "a<b>bc</b>d");
}

TEST(TextReveal, PlainTextTreatsAngleBracketsAsCharacters) {
  EXPECT_EQ(TextReveal("a<b>c", false).visibleCount(), 5u);
  TextReveal unclosed("1 < 2 <i>x</i>", true);  // the first '<' opens no tag
  // Visible are 1, space, <, space, 2, space and x. Prefix(3) drops the later characters but keeps
  // the pair of tags behind them.
  EXPECT_EQ(unclosed.visibleCount(), 7u);
  EXPECT_EQ(unclosed.Prefix(3), "1 <<i></i>");
}

TEST(TextReveal, BrokenUtf8NeverCrashesOrLosesBytes) {
  const std::string broken = "\x80" "a\xE2\x86";  // stray continuation byte, truncated sequence
  TextReveal reveal(broken, false);
  EXPECT_EQ(reveal.visibleCount(), 3u);
  // A broken sequence counts as one character and is passed on as its original bytes, not as
  // U+FFFD.
  EXPECT_EQ(reveal.Prefix(1), "\x80");
  EXPECT_EQ(reveal.Prefix(3), broken);
}

}  // namespace
}  // namespace sky
