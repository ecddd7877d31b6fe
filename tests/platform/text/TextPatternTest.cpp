/*
 * Checks that WithNumber puts the number in place of {0} wherever that stands, and otherwise
 * appends it after a space.
 */
#include "platform/text/TextPattern.h"

#include <gtest/gtest.h>

namespace sky::text {
namespace {

TEST(TextPattern, TheNumberGoesWhereTheLanguagePutsItAndAnOlderTextIsFollowedByIt) {
  EXPECT_EQ(WithNumber("Day {0}", 3), "Day 3");
  EXPECT_EQ(WithNumber("{0}日目", 12), "12日目");
  EXPECT_EQ(WithNumber("Не хватает монет: ещё {0}", 90), "Не хватает монет: ещё 90");
  EXPECT_EQ(WithNumber("Day", 3), "Day 3") << "a language file from before the pattern";
}

}  // namespace
}  // namespace sky::text
