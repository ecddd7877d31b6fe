/*
 * Guards the texts under which values are stored, because a value saved under one key is not found
 * under another. The first two tests compare plain strings and need no store. The last one writes
 * built keys through GameStore, starting from the fixture's empty store, and checks the resulting
 * text.
 */
#include <gtest/gtest.h>

#include <set>

#include "persistence/GameStore.h"
#include "persistence/StoredKeys.h"
#include "tests/persistence/StoreTestFixture.h"

namespace sky {
namespace {

TEST(StoredKeys, BuiltKeysArePrefixAndDigitsWithoutSeparator) {
  // The name goes last in BestScore but first in BestTime and BoardSaveFile.
  const std::pair<std::string, std::string> cases[] = {
      {Keys::OpenBuildId(3, 1), "OpenBuildID_3LevelID_1"},
      {Keys::OpenBuildId(12, 2), "OpenBuildID_12LevelID_2"},
      {Keys::OpenLevelId(1), "OpenLevelID_1"},
      {Keys::Buy(16), "Buy16"},
      {Keys::BuyMusic(18), "BuyMusic18"},
      {Keys::NewFigure(3), "NewFigure3"},
      {Keys::BestScore("RatingGame7x7"), "BestScore_RatingGame7x7"},
      {Keys::BestTime("EiffelTower"), "EiffelTowerBestTime"},
      {Keys::BoardSaveFile("RatingGame"), "RatingGame.json"},
      {Keys::BoardSaveFile("GreatBritain"), "GreatBritain.json"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(StoredKeys, NoTwoConstantsShareAText) {
  const char* constants[] = {Keys::Coin,        Keys::countAxePick,  Keys::countReplaceFigure, Keys::TabShop,
                             Keys::SelectedSetsId, Keys::SelectedMusic, Keys::CurrentLevel,     Keys::MaxRecords,
                             Keys::MaxRecords7X7, Keys::countLogIn,   Keys::SoundMute,          Keys::MusicMute,
                             Keys::isTutorial,  Keys::ClearSave,     Keys::RateGame,           Keys::Languages,
                             Keys::NickName,    Keys::SaveData,      Keys::LastRewardTime,     Keys::LastReward,
                             Keys::DebugTime};
  // The set compares contents, so two constants with equal text make it smaller than the array. A
  // new constant is checked only once it is added to the list.
  std::set<std::string> texts(std::begin(constants), std::end(constants));
  EXPECT_EQ(texts.size(), std::size(constants));
}

class StoredKeysInStore : public testutil::StoreTest {};

TEST_F(StoredKeysInStore, AKeyWrittenAsBoolReadsAsOneOrZero) {
  GameStore::Init();
  GameStore::SetBool(Keys::OpenBuildId(3, 1), true);
  GameStore::SetBool(Keys::Buy(2), false);
  EXPECT_EQ(GameStore::GetInt(Keys::OpenBuildId(3, 1)), 1);
  EXPECT_EQ(GameStore::GetInt(Keys::Buy(2)), 0);
  // False is stored as an explicit 0; the key is not left out.
  EXPECT_EQ(GameStore::StoredText(), R"({"s":"","i":"OpenBuildID_3LevelID_1&1|Buy2&0","f":""})");
}

}  // namespace
}  // namespace sky
