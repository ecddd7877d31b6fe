/*
 * Checks how the daily prize list is read from JSON and how it is then compared with the materials
 * and music content. Reading leaves out a damaged prize, reports it and keeps the rest. The check
 * goes further and names what the calendar as a whole lacks, such as days or prize kinds, before
 * it turns to single days.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/DailyPrizeList.h"
#include "tests/platform/files/TempFolder.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> PrizeProblemTexts(const std::vector<DataProblem>& problems) {
  std::vector<std::string> texts;
  for (const DataProblem& p : problems) texts.push_back(p.Text());
  return texts;
}

TEST(DailyPrizeList, TheShippedListIsCleanWithAWeekOrMoreOfEveryKind) {
  // Compared with an empty list instead of calling empty(), so a failure prints the problem texts.
  EXPECT_EQ(PrizeProblemTexts(CheckDailyPrizeData(SKYLOFT_DATA_DIR)), std::vector<std::string>{});
}

TEST(DailyPrizeList, ADamagedPrizeIsLeftOutAndNamed) {
  // Of five entries, the negative reward, the unit with a space and the bare 7 are dropped, which
  // leaves 5 - 3 = 2. Packet1 stays: reward and sprite may be missing and become 0 and an empty
  // string.
  const Loaded<DailyPrizeList> read = ReadDailyPrizeList(R"({"prizes": [
      {"unit": "Coin", "idTranslate": "PrizeCoinTxt", "reward": 100, "sprite": "Coin"},
      {"unit": "Coin", "idTranslate": "PrizeCoinTxt", "reward": -4},
      {"unit": "Packet1", "idTranslate": "PrizePacket1Txt"},
      {"unit": "bad name!", "idTranslate": "PrizeCoinTxt"},
      7]})");
  ASSERT_EQ(read.value.prizes.size(), 2u);
  EXPECT_EQ(read.value.prizes[0], (DailyReward{"Coin", "PrizeCoinTxt", 100, "Coin"}));
  EXPECT_EQ(read.value.prizes[1], (DailyReward{"Packet1", "PrizePacket1Txt", 0, ""}));
  EXPECT_EQ(read.problems.size(), 3u);
  // A wrong outer shape counts as one problem for the whole text, not one for each element.
  EXPECT_EQ(ReadDailyPrizeList("[1, 2]").problems.size(), 1u);
  EXPECT_EQ(ReadDailyPrizeList(R"({"prizes": 3})").problems.size(), 1u);
}

TEST(DailyPrizeList, TheCheckNamesShortListsMissingKindsAndUnknownIds) {
  testutil::TempFolder folder;
  const fs::path content = fs::path(folder.path()) / "content";
  fs::create_directories(content);
  // Shipped copies of the files the ids refer to, so the problems come from the prize list alone.
  for (const char* name : {"materials.json", "music.json"})
    fs::copy_file(fs::path(SKYLOFT_DATA_DIR) / "content" / name, content / name);
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // the check reads it.
  std::ofstream(content / "dailyprizes.json") << R"({"prizes": [
      {"unit": "Coin", "idTranslate": "PrizeCoinTxt", "reward": 0},
      {"unit": "Box", "idTranslate": "PrizeBoxTxt", "reward": 99},
      {"unit": "Music", "idTranslate": "PrizeMusicTxt", "reward": 19},
      {"unit": "Gem", "idTranslate": "PrizeCoinTxt", "reward": 1}]})";
  // Problems of the whole list come first, then the days, counted from 1. Day 3 is not named
  // because Music 19 exists in the copied content.
  EXPECT_EQ(PrizeProblemTexts(CheckDailyPrizeData(folder.path())),
            (std::vector<std::string>{
                "content/dailyprizes.json: prizes: the calendar needs at least 7 days of prizes",
                "content/dailyprizes.json: prizes: no day gives the prize kind Axe",
                "content/dailyprizes.json: prizes: no day gives the prize kind Replace",
                "content/dailyprizes.json: prizes: no day gives the prize kind Packet1",
                "content/dailyprizes.json: prizes: no day gives the prize kind Packet2",
                "content/dailyprizes.json: day 1: \"reward\" must be 1 or more",
                "content/dailyprizes.json: day 2: \"reward\" names no material set of content/materials.json",
                "content/dailyprizes.json: day 4: \"unit\" \"Gem\" is no prize kind",
            }));
}

}  // namespace
}  // namespace sky
