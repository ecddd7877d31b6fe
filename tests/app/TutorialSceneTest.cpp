/*
 * Plays the tutorial from scripts of drags and taps and checks the JSON dumps taken between the
 * steps. Missions turns a board's three drags into script lines with a dump after each, so a
 * dump's index tells how many missions are done. The stored isTutorial flag links the tests:
 * finishing or skipping sets it, and later games in the same data folder then start without the
 * lesson. Tests that need the lesson again must therefore begin from a clean folder. The test of
 * the hand looks at live objects inside RunWith instead of a dump.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/TutorialHand.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// A fresh install's first game: the three scripted missions of the rating scenes, played through the real input
// path, then the end panel and the way back into an ordinary game.
class TutorialSceneTest : public testutil::InProcessGameTest {
 protected:
  // Where each mission's figure fills the cells its board leaves open (slot 1 is the tutorial's slot).
  struct Board {
    std::string scene;
    // The drags in the order of the missions, each written as slot, column and row.
    std::string missions[3];
  };
  // The wait lets the laid figure settle and the next mission appear before the dump, so the dump
  // after drag 1 already shows mission 2.
  static std::string Missions(const Board& b) {
    std::string script;
    for (const std::string& drag : b.missions) script += drag + "\nwait 0.6\ndump\n";
    return script;
  }
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  // Each row is a string with one character per cell and '1' for a filled one, so "111000111" adds
  // 6.
  static int Cubes(const json& board) {
    int cubes = 0;
    for (const json& row : board["usedSpace"])
      for (char c : row.get<std::string>()) cubes += c == '1' ? 1 : 0;
    return cubes;
  }
  static const Board& NineByNine() {
    static const Board b{"RatingGame", {"drag 1 3 3", "drag 1 2 4", "drag 1 0 0"}};
    return b;
  }
};

TEST_F(TutorialSceneTest, AFreshInstallPlaysTheThreeMissionsAndEndsInAnOrdinaryGame) {
  for (const Board& b : {NineByNine(), Board{"RatingGame7x7", {"drag 1 2 2", "drag 1 1 3", "drag 1 0 0"}}}) {
    SCOPED_TRACE(b.scene);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    out_.str("");
    // Gives six dumps: one before any drag, one after each of the three missions, one in the menu
    // after the end panel and one in the new game.
    const std::string script = "start " + b.scene + "\nframes 2\ndump\n" + Missions(b) +
                               "tap EndTutorialBtn\nframes 2\ndump\ntap RateGameBtn\ntap RateGame9Btn\nframes 2\ndump\n";
    ASSERT_EQ(Run(script), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 6u);

    // Taken before the first drag, as the mark for the check that the lesson pays nothing.
    const int coins = dumps[0]["store"]["ints"]["Coin"];
    const char* hints[] = {"TextTutorial_1", "TextTutorial_2", "TextTutorial_3"};
    for (int mission = 0; mission < 3; ++mission) {
      SCOPED_TRACE(mission + 1);
      // Dump 0 shows mission 1 before its drag, and dumps 1 and 2 show the missions that the drags
      // before them led to.
      const json& d = dumps[static_cast<std::size_t>(mission)];
      EXPECT_TRUE(d["board"]["isTutorial"].get<bool>());
      ASSERT_EQ(d["offered"].size(), 1u);
      EXPECT_EQ(d["offered"][0]["slot"], 1);
      EXPECT_EQ(d["ui"]["TutorialText"]["text"], "(" + std::to_string(mission + 1) + "/3)");
      for (int h = 0; h < 3; ++h) EXPECT_EQ(Shown(d, hints[h]), h == mission) << hints[h];
      EXPECT_TRUE(Shown(d, "SkipTutorialBtn"));
      EXPECT_FALSE(Shown(d, "HeightText")) << "the game screen waits for the end of the tutorial";
    }
    // The first figure has left nothing above the ground floor; the five cubes of the next line
    // come from the second drag.
    EXPECT_EQ(dumps[1]["board"]["secondFloor"].size(), 0u);
    EXPECT_EQ(dumps[2]["board"]["secondFloor"].size(), 5u) << "mission 2 lays its line on full-line cubes";

    const json& end = dumps[3];
    EXPECT_TRUE(Shown(end, "PanelEndTutorial"));
    EXPECT_EQ(end["ui"]["EndTutorialText"]["text"], "Well done! You are ready to build.");
    EXPECT_EQ(end["ui"]["TutorialText"]["text"], "(3/3)");
    EXPECT_EQ(end["board"]["CountFloor"], 1) << "the last mission completes the floor";
    EXPECT_TRUE(end["offered"].empty());
    EXPECT_EQ(end["store"]["ints"]["isTutorial"], 1);
    EXPECT_EQ(end["store"]["ints"]["Coin"], coins) << "the tutorial earns no coins";
    // A missing save file reads as an empty string on both sides, so the check holds whether there
    // was no file at the start or an unchanged one.
    EXPECT_EQ(end["files"].value(b.scene + ".json", ""), dumps[0]["files"].value(b.scene + ".json", ""))
        << "the tutorial is never saved";

    EXPECT_EQ(dumps[4]["scene"], "Main") << "the end of the tutorial leads to the menu";
    const json& game = dumps[5];
    EXPECT_EQ(game["scene"], "RatingGame");
    EXPECT_FALSE(game["board"]["isTutorial"].get<bool>());
    EXPECT_EQ(game["offered"].size(), 3u);
    EXPECT_EQ(Cubes(game["board"]), 0) << "a new game on an empty board";
    EXPECT_TRUE(Shown(game, "HeightText"));
    EXPECT_FALSE(Shown(game, "TutorialBar"));
  }
}

TEST_F(TutorialSceneTest, OnceCompletedTheTutorialIsNeverEnteredAgain) {
  // Only the three drags are played, without a tap on the end panel, so the completion must
  // already be stored when the last mission is done. The folder is kept for the runs below.
  ASSERT_EQ(Run("start RatingGame\nframes 2\n" + Missions(NineByNine()) + "app quit\n"), 0) << err_.str();
  out_.str("");
  // The lesson was played on the larger board, yet the smaller one must skip it too: one flag
  // serves both scenes.
  for (const char* scene : {"RatingGame", "RatingGame7x7"}) {
    SCOPED_TRACE(scene);
    ASSERT_EQ(Run(std::string("start ") + scene + "\nframes 2\ndump\n"), 0) << err_.str();
    const json dump = Dumps().back();
    EXPECT_FALSE(dump["board"]["isTutorial"].get<bool>());
    EXPECT_EQ(dump["offered"].size(), 3u);
    EXPECT_FALSE(Shown(dump, "TextTutorial_1"));
  }
}

// Skipping is remembered as finishing is: play goes on on a fresh board of the same scene, and no later game teaches
// again. Skipped at the start and in the middle of a mission alike.
TEST_F(TutorialSceneTest, SkippingRecordsTheTutorialAsDoneAndStartsAFreshBoard) {
  // The empty string skips at once; the other lays the first figure and skips only two frames
  // later, while the change to the next mission may still be under way.
  for (const char* when : {"", "drag 1 3 3\nframes 2\n"}) {
    SCOPED_TRACE(*when ? "after the first mission's figure" : "before any figure");
    out_.str("");
    // The second dump waits a full second, so that any step the lesson still had pending would
    // show up on the new board.
    ASSERT_EQ(Run(std::string("start RatingGame\nframes 2\n") + when +
                  "dump\ntap SkipTutorialBtn\nframes 2\nwait 1\ndump\napp quit\n"),
              0)
        << err_.str();
    auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_GT(Cubes(dumps[0]["board"]), 0) << "the lesson's prepared board";
    const json& skipped = dumps[1];
    EXPECT_EQ(skipped["scene"], "RatingGame");
    EXPECT_FALSE(skipped["board"]["isTutorial"].get<bool>());
    EXPECT_EQ(Cubes(skipped["board"]), 0) << "the lesson's cubes are gone";
    EXPECT_TRUE(skipped["board"]["secondFloor"].empty());
    EXPECT_EQ(skipped["board"]["CountFloor"], 0);
    EXPECT_FALSE(skipped["board"]["isGameOver"].get<bool>());
    EXPECT_EQ(skipped["offered"].size(), 3u);
    EXPECT_TRUE(Shown(skipped, "HeightText"));
    EXPECT_FALSE(Shown(skipped, "TutorialBar"));
    EXPECT_EQ(skipped["store"]["ints"].value("isTutorial", 0), 1);

    out_.str("");
    // A new run in the same folder, in the other scene, so only the stored flag can keep the
    // lesson away.
    ASSERT_EQ(Run("start RatingGame7x7\nframes 2\ndump\n"), 0) << err_.str();
    EXPECT_FALSE(Dumps().back()["board"]["isTutorial"].get<bool>()) << "no later game teaches again";
    // Renews the fixture by hand, because the flag stored by this case would keep the tutorial
    // from starting in the next.
    TearDown();
    SetUp();
  }
}

// The hand points at the cell the figure must fill and goes once the figure is laid.
TEST_F(TutorialSceneTest, TheHandStandsOnTheMissionsTargetCellUntilTheFigureIsLaid) {
  // Asks the current engine at each call, so the same lambda gives the state before and after the
  // drag.
  const auto hands = [] { return Engine::Current().FindObjectsOfType<TutorialHand>(); };
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream start("start RatingGame\nframes 2\n");
    if (runner.Run(start) != 0) return 1;
    const auto shown = hands();
    EXPECT_EQ(shown.size(), 1u);
    // A failed EXPECT does not stop the test, so the size is checked again before the first
    // element is used.
    if (shown.size() == 1) {
      const Vector3 at = shown[0]->transform().position();
      EXPECT_FLOAT_EQ(at.x, 0);
      EXPECT_FLOAT_EQ(at.z, -4.5f) << "the middle of the open square";
    }
    std::istringstream lay("drag 1 3 3\nframes 2\n");
    if (runner.Run(lay) != 0) return 1;
    EXPECT_TRUE(hands().empty());
    return 0;
  });
  EXPECT_EQ(code, 0) << err_.str();
}

TEST_F(TutorialSceneTest, HoldCarriesTheFigureOverItsCellWithoutLayingIt) {
  // The code 2 is expected: the drag at the end is refused while the hold still has the figure.
  // The dump comes before it, so it is printed although the script fails.
  EXPECT_EQ(Run("start RatingGame\nframes 2\nhold 1 3 3\nframes 30\ndump\ndrag 1 3 3\n"), 2);
  EXPECT_NE(err_.str().find("a figure is already held"), std::string::npos) << err_.str();
  const json dump = Dumps().back();
  // The three zeros are columns 3 to 5 of row 4, part of the open square that the held figure
  // would fill.
  EXPECT_EQ(dump["board"]["usedSpace"][4], "111000111") << "nothing laid while held";
  EXPECT_EQ(dump["offered"].size(), 1u) << "still offered, not laid";
}

}  // namespace
}  // namespace sky
