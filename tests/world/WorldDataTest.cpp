/*
 * These tests cover the two stages a world text goes through. ReadWorldData parses it, drops
 * damaged entries and lists a problem for each, while CheckWorldData takes a world that was read
 * and compares its entries with one another. Most cases start from the small valid world in kWorld
 * and change one place through Changed, so that the single problem expected can come only from
 * that change. The last tests run the same two stages on the data files the game ships with, and
 * also resolve the leaderboard names through GamesServiceIds.
 */
#include "services/GamesServiceIds.h"
#include "world/WorldData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/files/Files.h"

namespace sky {
namespace {

// Two levels: one of two landmarks whose second unlocks the next level, and one of a single landmark.
constexpr const char* kWorld = R"({"levels": [
  {"ID": 1, "keyLevelName": "CountryA", "sceneName": "A", "KeyCountryName": "Land A", "idLeaderBoard": "leaderboard_russia",
   "indexBuildForUnlockNextCountry": 2, "Planet": "GlobeA", "angleLevel": 10,
   "BuildLevels": [
     {"IDBuild": 1, "KeyNameBuild": "One", "KeyDescriptionBuild": "OneDesc", "model": "M1", "Height": 8,
      "StepRotation": 2, "Rotation": 5, "JumpRotation": 20, "StartFloorForLevel": 0, "StartRotationLevel": 0,
      "EndRotation": 350, "EndJumpRotation": 330, "IdLeaderBoard": "leaderboard_the_tsar_bell", "globe": [10, -20]},
     {"IDBuild": 2, "KeyNameBuild": "Two", "KeyDescriptionBuild": "TwoDesc", "model": "M2", "Height": 20,
      "StepRotation": 3, "Rotation": 10, "JumpRotation": 30, "StartFloorForLevel": 2, "StartRotationLevel": 330,
      "EndRotation": 300, "EndJumpRotation": 270, "IdLeaderBoard": "leaderboard_mausoleum", "globe": [30, 40]}]},
  {"ID": 2, "keyLevelName": "CountryB", "sceneName": "B", "KeyCountryName": "Land B", "idLeaderBoard": "leaderboard_great_britain",
   "indexBuildForUnlockNextCountry": -1, "Planet": "GlobeB", "angleLevel": 0,
   "BuildLevels": [
     {"IDBuild": 1, "KeyNameBuild": "Three", "KeyDescriptionBuild": "ThreeDesc", "model": "M3", "Height": 4,
      "StepRotation": 1, "Rotation": 15, "JumpRotation": 15, "StartFloorForLevel": 0, "StartRotationLevel": 0,
      "EndRotation": 345, "EndJumpRotation": 330, "IdLeaderBoard": "leaderboard_stonehenge", "globe": [0, 0]}]}]})";

// Replaces the first occurrence only, so the fragment has to be unique or stand first in kWorld.
// The quotes matter: "Rotation": 5 with its opening quote can't match inside "StepRotation" or
// "JumpRotation". A fragment that isn't found fails the test, but the unchanged text is still
// returned and the caller runs on.
std::string Changed(const std::string& from, const std::string& to) {
  std::string text = kWorld;
  const std::size_t at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "the world has no " << from;
  else text.replace(at, from.size(), to);
  return text;
}

TEST(WorldData, ReadsLevelsAndLandmarks) {
  const Loaded<WorldData> read = ReadWorldData(kWorld, "world.json");
  // The message after the check is evaluated only on failure, when there is a problem to index.
  ASSERT_TRUE(read.clean()) << read.problems[0].Text();
  ASSERT_EQ(read.value.levels.size(), 2u);
  const WorldLevel& a = read.value.levels[0];
  EXPECT_EQ(a.ID, 1);
  EXPECT_EQ(a.keyLevelName, "CountryA");
  EXPECT_EQ(a.sceneName, "A");
  EXPECT_EQ(a.KeyCountryName, "Land A");
  EXPECT_EQ(a.idLeaderBoard, "leaderboard_russia");
  EXPECT_EQ(a.indexBuildForUnlockNextCountry, 2);
  EXPECT_EQ(a.Planet, "GlobeA");
  EXPECT_FLOAT_EQ(a.angleLevel, 10);
  ASSERT_EQ(a.BuildLevels.size(), 2u);
  const WorldLandmark& two = a.BuildLevels[1];
  EXPECT_EQ(two.IDBuild, 2);
  EXPECT_EQ(two.KeyNameBuild, "Two");
  EXPECT_EQ(two.KeyDescriptionBuild, "TwoDesc");
  EXPECT_EQ(two.model, "M2");
  EXPECT_FLOAT_EQ(two.Height, 20);
  EXPECT_EQ(two.StepRotation, 3);
  EXPECT_FLOAT_EQ(two.Rotation, 10);
  EXPECT_FLOAT_EQ(two.JumpRotation, 30);
  EXPECT_EQ(two.StartFloorForLevel, 2);
  EXPECT_FLOAT_EQ(two.StartRotationLevel, 330);
  EXPECT_FLOAT_EQ(two.EndRotation, 300);
  EXPECT_FLOAT_EQ(two.EndJumpRotation, 270);
  EXPECT_EQ(two.IdLeaderBoard, "leaderboard_mausoleum");
  EXPECT_EQ(two.globe, (GlobePlace{30, 40}));
  // The lookups return pointers into the world's own list, hence the comparison of addresses; they
  // hold only while that list is alive and unchanged. An ID that no level has gives null.
  EXPECT_EQ(read.value.FindLevel(2), &read.value.levels[1]);
  EXPECT_EQ(read.value.FindLevel(3), nullptr);
  EXPECT_EQ(read.value.FindLevelByScene("B"), &read.value.levels[1]);
  // The sample is consistent by calculation. Landmark Two starts at floor 2 and adds 3, so 5
  // floors of 4 metres make its height 20. It starts at 330 degrees and turns 3 times by 10,
  // ending at 300, and the jump's 30 takes it to 270. Landmark One starts at 0, which counts as
  // 360: two turns of 5 give 350, less 20 gives 330.
  EXPECT_TRUE(CheckWorldData(read.value).empty());
}

// A damaged entry is one problem naming it; the rest of the world is still read.
TEST(WorldData, EachDamagedEntryIsOneProblemNamingIt) {
  // The two counts tell what was dropped. A damaged landmark leaves both levels and one landmark
  // in the first (2, 1); a damaged second level leaves only the first, with its landmarks intact
  // (1, 2).
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
    std::size_t levels;
    std::size_t landmarksOfFirst;
  };
  // The messages name a damaged landmark by its level's scene and its index, and a damaged level
  // by its index alone. When a scene name is used twice the earlier level stays and the later one
  // is dropped, which is why the first still has two landmarks.
  const Case cases[] = {
      {R"("StepRotation": 2)", R"("StepRotation": 0)",
       "world.json: level \"A\": BuildLevels[0]: \"StepRotation\" must be a whole number from 1 to 10000", 2, 1},
      {R"("Rotation": 5)", R"("Rotation": 0)", "world.json: level \"A\": BuildLevels[0]: \"Rotation\" must be above 0",
       2, 1},
      {R"("EndRotation": 350)", R"("EndRotation": 360)",
       "world.json: level \"A\": BuildLevels[0]: \"EndRotation\" must be below 360", 2, 1},
      {R"("globe": [10, -20])", R"("globe": [10])",
       "world.json: level \"A\": BuildLevels[0]: \"globe\" must be [latitude, longitude]", 2, 1},
      {R"("model": "M1")", R"("model": "a b")",
       "world.json: level \"A\": BuildLevels[0]: \"model\" must be a name of letters, digits, '_' and '-' (at most 64)",
       2, 1},
      {R"("sceneName": "B")", R"("sceneName": "A")", "world.json: level \"A\": the scene name is used twice", 1, 2},
      {R"("ID": 2,)", R"()", "world.json: levels[1]: has no \"ID\"", 1, 2},
      {R"("KeyCountryName": "Land B")", R"("KeyCountryName": "")",
       "world.json: levels[1]: \"KeyCountryName\" must be a text of 1 to 200 bytes of UTF-8", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const Loaded<WorldData> read = ReadWorldData(Changed(c.from, c.to), "world.json");
    // The sizes are asserted, not just expected, because the lines below index into both lists.
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].Text(), c.problem);
    ASSERT_EQ(read.value.levels.size(), c.levels);
    EXPECT_EQ(read.value.levels[0].BuildLevels.size(), c.landmarksOfFirst);
  }
}

TEST(WorldData, TextThatIsNoWorldIsOneProblem) {
  // In turn: no text, a list in place of the object, levels of the wrong type, text that breaks
  // off, and an object without levels. Each gives one problem and an empty world, not a partly
  // filled one.
  for (const char* text : {"", "[]", "{\"levels\": 3}", "{\"levels\": [", "{}"}) {
    SCOPED_TRACE(text);
    const Loaded<WorldData> read = ReadWorldData(text, "world.json");
    EXPECT_EQ(read.problems.size(), 1u);
    EXPECT_TRUE(read.value.levels.empty());
  }
}

// Values that do not follow on from the landmark before are named by the check, one problem each.
TEST(WorldData, TheCheckNamesValuesThatDoNotFollowOn) {
  struct Case {
    const char* from;
    const char* to;
    const char* problem;
  };
  // Values that depend on the changed one are changed with it, so that only one rule is broken.
  // Starting Two at floor 3 makes 6 floors, so its height becomes 24; starting it at 331 degrees
  // moves its end to 301 and its jump end to 271. Fragments that span two lines must match the
  // line break and indentation of kWorld exactly, so laying out that text anew breaks these cases.
  const Case cases[] = {
      {R"("Height": 20,
      "StepRotation": 3, "Rotation": 10, "JumpRotation": 30, "StartFloorForLevel": 2)",
       R"("Height": 24, "StepRotation": 3, "Rotation": 10, "JumpRotation": 30, "StartFloorForLevel": 3)",
       "world.json: level \"A\": landmark \"Two\": \"StartFloorForLevel\" must be 2, where the landmark before it ends"},
      {R"("StartRotationLevel": 330,
      "EndRotation": 300, "EndJumpRotation": 270)",
       R"("StartRotationLevel": 331, "EndRotation": 301, "EndJumpRotation": 271)",
       "world.json: level \"A\": landmark \"Two\": \"StartRotationLevel\" must be 330, where the landmark before it "
       "ends"},
      {R"("Height": 20)", R"("Height": 12)",
       "world.json: level \"A\": landmark \"Two\": \"Height\" must be 20, 4 metres for each floor standing when it is "
       "finished"},
      {R"("EndRotation": 300, "EndJumpRotation": 270)", R"("EndRotation": 301, "EndJumpRotation": 271)",
       "world.json: level \"A\": landmark \"Two\": \"EndRotation\" must be 300, the start angle less its turns"},
      {R"("EndJumpRotation": 270)", R"("EndJumpRotation": 280)",
       "world.json: level \"A\": landmark \"Two\": \"EndJumpRotation\" must be 270, the end angle less the jump's "
       "turn"},
      {R"("IDBuild": 2)", R"("IDBuild": 3)",
       "world.json: level \"A\": landmark \"Two\": \"IDBuild\" must be 2, its place in the list"},
      {R"("indexBuildForUnlockNextCountry": 2)", R"("indexBuildForUnlockNextCountry": 3)",
       "world.json: level \"A\": \"indexBuildForUnlockNextCountry\" must be -1 or the IDBuild of a landmark"},
      {R"("indexBuildForUnlockNextCountry": -1)", R"("indexBuildForUnlockNextCountry": 1)",
       "world.json: level \"B\": \"indexBuildForUnlockNextCountry\" must be -1: no country comes after it"},
      {R"("ID": 2)", R"("ID": 3)",
       "world.json: level \"B\": \"ID\" must be 2: the levels carry the IDs 1 to N in order"},
      {R"("IdLeaderBoard": "leaderboard_mausoleum")", R"("IdLeaderBoard": "CgkIq7mT0pQVEAIQEA")",
       "world.json: level \"A\": landmark \"Two\": \"IdLeaderBoard\": names no leaderboard of "
       "content/leaderboards.json: \"CgkIq7mT0pQVEAIQEA\""},
      {R"("IdLeaderBoard": "leaderboard_stonehenge")", R"("IdLeaderBoard": "leaderboard_russia")",
       "world.json: level \"B\": landmark \"Three\": \"IdLeaderBoard\": shares its leaderboard "
       "\"leaderboard_russia\" with another entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const Loaded<WorldData> read = ReadWorldData(Changed(c.from, c.to), "world.json");
    // The reader has to accept every one of these worlds: each value is valid by itself and wrong
    // only beside the others, which CheckWorldData alone reports.
    ASSERT_TRUE(read.clean());
    const std::vector<DataProblem> problems = CheckWorldData(read.value, "world.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Text(), c.problem);
  }
  // An empty world is a problem too, so a file that lost its levels can't pass the check.
  EXPECT_EQ(CheckWorldData({}, "world.json").size(), 1u) << "a world without levels";
}

// The shipped world: the two countries with their landmarks, every leaderboard its own, Russia unlocking the next.
TEST(ShippedWorld, TwoCountriesSixteenLandmarksAndTheirLeaderboards) {
  const auto text = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + kWorldDataFile);
  ASSERT_TRUE(text);
  const Loaded<WorldData> read = ReadWorldData(*text);
  ASSERT_TRUE(read.clean()) << read.problems[0].Text();
  EXPECT_TRUE(CheckWorldData(read.value).empty());
  ASSERT_EQ(read.value.levels.size(), 2u);
  EXPECT_EQ(read.value.levels[0].sceneName, "Russia");
  EXPECT_EQ(read.value.levels[1].sceneName, "GreatBritain");
  EXPECT_EQ(read.value.levels[0].BuildLevels.size() + read.value.levels[1].BuildLevels.size(), 16u);
  // Above 0 means that a landmark of the first country unlocks the next one; -1 would mean that
  // none does.
  EXPECT_GT(read.value.levels[0].indexBuildForUnlockNextCountry, 0);
  std::set<std::string> leaderboards, models;
  for (const WorldLevel& level : read.value.levels) {
    leaderboards.insert(level.idLeaderBoard);
    for (const WorldLandmark& landmark : level.BuildLevels) {
      leaderboards.insert(landmark.IdLeaderBoard);
      models.insert(landmark.model);
    }
  }
  // Sixteen landmarks and two countries make 18. The set merges equal names, so a shared
  // leaderboard would lower the count.
  EXPECT_EQ(leaderboards.size(), 18u);
  // Each names a leaderboard of the settings, whose identifiers are kept there once.
  const auto settings = Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + GamesServiceIds::kFileName);
  ASSERT_TRUE(settings);
  const Loaded<GamesServiceIds> ids = GamesServiceIds::Read(*settings);
  ASSERT_TRUE(ids.clean());
  std::set<std::string> identifiers;
  // Different names could still lead to the same identifier, so the identifiers are gathered in a
  // set of their own and must again number 18, with no empty one among them.
  for (const std::string& name : leaderboards) identifiers.insert(ids.value.IdOf(name));
  EXPECT_EQ(identifiers.size(), 18u);
  EXPECT_FALSE(identifiers.count(""));
  // One model for each landmark, with none used twice.
  EXPECT_EQ(models.size(), 16u);
}

// Each problem becomes a failure with its own text, so one run lists them all; an empty list
// passes.
TEST(ShippedWorld, PassesTheDataCheck) {
  for (const DataProblem& problem : CheckWorldDataFile(SKYLOFT_DATA_DIR)) ADD_FAILURE() << problem.Text();
}

}  // namespace
}  // namespace sky
