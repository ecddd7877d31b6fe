/*
 * Feeds JSON text to ReadShopCatalogue and checks both halves of the Loaded result: the catalogue
 * in value and the list in problems. A sound text gives prices, offers in file order and lookups
 * by set number. A damaged price or offer costs one named problem while the rest is still read.
 * Text that is no JSON object gives one problem and an empty catalogue.
 */
#include "economy/ShopCatalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace sky {
namespace {

TEST(ShopCatalogue, ReadsThePricesAndTheOffersInOrder) {
  const Loaded<ShopCatalogue> read = ReadShopCatalogue(R"({"PriceCountAxePick": 60, "PriceCountReplaceFigure": 90,
      "materials": [{"IdSetMaterial": 2, "Price": 400}, {"IdSetMaterial": 16, "isPremium": true},
                    {"IdSetMaterial": 19, "isDailyReward": true, "Price": 7}]})");
  // gtest evaluates the message only when the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(read.clean()) << read.problems.front().Text();
  EXPECT_EQ(read.value.PriceCountAxePick, 60);
  EXPECT_EQ(read.value.PriceCountReplaceFigure, 90);
  ASSERT_EQ(read.value.materials.size(), 3u);
  EXPECT_EQ(read.value.materials[0].IdSetMaterial, 2);
  EXPECT_EQ(read.value.materials[0].Price, 400);
  EXPECT_TRUE(read.value.materials[1].isPremium);
  EXPECT_EQ(read.value.materials[1].Price, 0) << "a set that is never sold needs no price";
  EXPECT_TRUE(read.value.materials[2].isDailyReward);
  EXPECT_EQ(read.value.materials[2].Price, 7);
  // The addresses are compared, so FindMaterial must return the element inside materials and not a
  // copy.
  EXPECT_EQ(read.value.FindMaterial(16), &read.value.materials[1]);
  EXPECT_EQ(read.value.FindMaterial(3), nullptr);
}

// Each damaged entry is named once and left out (or keeps its default); the rest of the file still reads.
TEST(ShopCatalogue, ADamagedEntryIsNamedAndTheRestReads) {
  struct Case {
    const char* what;
    const char* axe;     // the axe pick's price member
    const char* offer;   // one offer before a good one
    const char* entry;   // the problem's entry
    std::size_t offers;  // offers read
    int price4 = 9;      // the price set 4 is read with
  };
  // The first three rows damage only the axe price, so both offers are read. The next six lose the
  // first offer, which leaves set 4 alone. In the last row set 4 comes twice: the first offer at 5
  // stays and the second, materials[1], is the one named.
  const Case cases[] = {
      {"price as text", R"("PriceCountAxePick": "60")", R"({"IdSetMaterial": 3, "Price": 5})", "PriceCountAxePick", 2},
      {"negative price", R"("PriceCountAxePick": -1)", R"({"IdSetMaterial": 3, "Price": 5})", "PriceCountAxePick", 2},
      {"price missing", R"("Other": 1)", R"({"IdSetMaterial": 3, "Price": 5})", "PriceCountAxePick", 2},
      {"offer without a price", R"("PriceCountAxePick": 1)", R"({"IdSetMaterial": 3})", "materials[0]", 1},
      {"offer price too large", R"("PriceCountAxePick": 1)", R"({"IdSetMaterial": 3, "Price": 1000001})", "materials[0]", 1},
      {"offer without a set", R"("PriceCountAxePick": 1)", R"({"Price": 5})", "materials[0]", 1},
      {"offer of set 0", R"("PriceCountAxePick": 1)", R"({"IdSetMaterial": 0, "Price": 5})", "materials[0]", 1},
      {"flag not true or false", R"("PriceCountAxePick": 1)", R"({"IdSetMaterial": 3, "isPremium": 1})", "materials[0]", 1},
      {"offer not an object", R"("PriceCountAxePick": 1)", R"(3)", "materials[0]", 1},
      {"the good set offered before", R"("PriceCountAxePick": 1)", R"({"IdSetMaterial": 4, "Price": 5})", "materials[1]", 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = std::string("{") + c.axe + R"(, "PriceCountReplaceFigure": 2, "materials": [)" + c.offer +
                             R"(, {"IdSetMaterial": 4, "Price": 9}]})";
    const Loaded<ShopCatalogue> read = ReadShopCatalogue(text);
    ASSERT_EQ(read.problems.size(), 1u) << text;
    EXPECT_EQ(read.problems[0].file, kShopFile);
    EXPECT_EQ(read.problems[0].entry, c.entry);
    EXPECT_EQ(read.value.materials.size(), c.offers);
    EXPECT_EQ(read.value.PriceCountReplaceFigure, 2);
    // The -1 matches no expected price, so a missing set 4 fails the check instead of reading
    // through a null pointer.
    EXPECT_EQ(read.value.FindMaterial(4) ? read.value.FindMaterial(4)->Price : -1, c.price4);
  }
}

TEST(ShopCatalogue, TextThatIsNotAnObjectIsOneProblemAndAnEmptyShop) {
  // The empty text and the lone brace fail as JSON; the list and the string parse but are no
  // objects. Neither kind adds further problems for the missing prices.
  for (const char* text : {"", "[]", "{", "\"shop\""}) {
    SCOPED_TRACE(text);
    const Loaded<ShopCatalogue> read = ReadShopCatalogue(text);
    EXPECT_EQ(read.problems.size(), 1u);
    EXPECT_TRUE(read.value.materials.empty());
    EXPECT_EQ(read.value.PriceCountAxePick, 0);
  }
}

}  // namespace
}  // namespace sky
