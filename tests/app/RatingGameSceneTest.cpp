/*
 * Runs the two rating game boards through text scripts and checks the JSON dumps that the scripts
 * print. A test joins the fixture's set-up lines with its own commands, hands the text to Run and
 * reads the board, widgets, offered figures, sounds, log or files back through Dumps or Last. Run
 * answers 0 when the script went through and 2 when a command was refused, with the reason in
 * err_. Output gathers in out_, so a test that loops over several runs empties it before it reads
 * the next dump. The draw order is in no dump, so the last test looks at the live scene inside the
 * RunWith callback.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiDrawList.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// The rating games run in-process, past the tutorial, driven the way a player (or a test set-up) would.
class RatingGameSceneTest : public testutil::InProcessGameTest {
 protected:
  static std::string Start(const std::string& scene = "RatingGame") {
    return "start\nset bool isTutorial true\nload " + scene + "\nframes 2\n";
  }
  // Gives a null value when nothing was dumped, because back() on an empty list is undefined.
  json Last() const {
    auto dumps = Dumps();
    return dumps.empty() ? json() : dumps.back();
  }
  // Looks for the key first, since operator[] on a const json must not be given a missing one. A
  // widget that is absent from the dump therefore counts as not shown, just like an inactive one.
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  // The command takes the column before the row: FullRow(0, 9) gives "autoplant 0 0" up to
  // "autoplant 8 0".
  static std::string FullRow(int row, int columns) {
    std::string script;
    for (int c = 0; c < columns; ++c) script += "autoplant " + std::to_string(c) + " " + std::to_string(row) + "\n";
    return script;
  }
};

TEST_F(RatingGameSceneTest, BothBoardsBuildWithWhatTheirComponentsNeed) {
  // The first element names its pair type because a bare braced pair gives the compiler nothing to
  // deduce the list's type from; the second converts to it.
  for (const auto& [scene, side] : {std::pair<std::string, int>{"RatingGame", 9}, {"RatingGame7x7", 7}}) {
    SCOPED_TRACE(scene);
    // Without this the output of the 9 x 9 run would still be in the stream during the second
    // pass.
    out_.str("");
    ASSERT_EQ(Run(Start(scene) + "dump\n"), 0) << err_.str();
    const json dump = Last();
    EXPECT_EQ(dump["scene"], scene);
    const json& board = dump["board"];
    EXPECT_EQ(board["countBlock"], side);
    EXPECT_EQ(board["CountFloor"], 0);
    ASSERT_EQ(board["usedSpace"].size(), static_cast<std::size_t>(side));
    // A row is a string with one character per column, so an empty 9-wide row is nine zeros.
    EXPECT_EQ(board["usedSpace"][0], std::string(static_cast<std::size_t>(side), '0'));
    for (const char* member : {"firsFloor", "secondFloor", "dict", "helpers"}) EXPECT_TRUE(board[member].empty()) << member;
    EXPECT_FALSE(board["isGameOver"].get<bool>());
    EXPECT_FALSE(board["isTutorial"].get<bool>());
    EXPECT_EQ(dump["offered"].size(), 3u) << "three slots dealt";
    for (const char* widget : {"HeightText", "BestHeightText", "CoinText", "PauseBtn", "Ruller"})
      EXPECT_TRUE(Shown(dump, widget)) << widget;
    for (const char* panel : {"PanelPause", "PreGameOverPanel", "PanelGameOver", "PanelEndTutorial"})
      EXPECT_FALSE(Shown(dump, panel)) << panel;
    EXPECT_EQ(dump["ui"]["HeightText"]["text"], "0 m");
    EXPECT_EQ(dump["ui"]["BestHeightText"]["text"], "Best height: 0 m");
  }
}

TEST_F(RatingGameSceneTest, AFreshInstallStartsInTheTutorialWithItsTextsOnly) {
  // The isTutorial key is left unset here, and that alone puts the board into the tutorial.
  ASSERT_EQ(Run("start RatingGame\nframes 2\ndump\n"), 0) << err_.str();
  const json dump = Last();
  EXPECT_TRUE(dump["board"]["isTutorial"].get<bool>());
  EXPECT_TRUE(Shown(dump, "TextTutorial_1"));
  EXPECT_FALSE(dump["ui"].contains("HeightText") && Shown(dump, "HeightText"));
  EXPECT_EQ(dump["offered"].size(), 1u) << "the tutorial offers one figure in the middle slot";
}

TEST_F(RatingGameSceneTest, AutoplantLaysOneCubeWithItsMaterialAndRefusesCellsOffTheBoard) {
  // The arguments are column, row and an optional material: the first cube goes to column 2, row 3
  // with material 4, the second to column 5, row 0 without one.
  ASSERT_EQ(Run(Start() + "autoplant 2 3 4\nautoplant 5 0\ndump\n"), 0) << err_.str();
  const json board = Last()["board"];
  ASSERT_EQ(board["firsFloor"].size(), 2u);
  EXPECT_EQ(board["firsFloor"][0]["cell"], json::array({2, 3}));
  EXPECT_EQ(board["firsFloor"][0]["IdMaterial"], 4);
  EXPECT_EQ(board["firsFloor"][1]["IdMaterial"], 1) << "the template's material id";
  // The row picks the string and the column the character, so the cube at column 2, row 3 is the
  // third character of entry 3.
  EXPECT_EQ(board["usedSpace"][3], "001000000");
  EXPECT_EQ(board["usedSpace"][0], "000001000");
  EXPECT_EQ(board["dict"], json::array({json::array({2, 3}), json::array({5, 0})}));

  // One past the last column, one before the first row, and a column that is not a number.
  for (const char* bad : {"autoplant 9 0\n", "autoplant 0 -1\n", "autoplant x 0\n"}) {
    SCOPED_TRACE(bad);
    err_.str("");
    EXPECT_EQ(Run(Start() + bad), 2);
    EXPECT_NE(err_.str().find("scenario line 5"), std::string::npos) << err_.str();
  }
  EXPECT_EQ(Run("start\nautoplant 0 0\n"), 2) << "the start scene has no board";
}

TEST_F(RatingGameSceneTest, AFullRowTurnsIntoFullLineCubesAfterItsSweepWithOneSound) {
  ASSERT_EQ(Run(Start() + "dump\n" + FullRow(0, 9) + "wait 0.3\ndump\nwait 1\ndump\n"), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  // The ninth cube completed the row 0.3 s earlier, and its cubes must not have changed yet. By
  // the third dump 1.3 s have passed and the sweep is over.
  EXPECT_FALSE(dumps[1]["board"]["firsFloor"][8]["isFullLine"].get<bool>()) << "0.5 s before the sweep";
  for (const json& cube : dumps[2]["board"]["firsFloor"]) EXPECT_TRUE(cube["isFullLine"].get<bool>());
  int sweeps = 0;
  // The first dump is left out because it was taken on the empty board, before the row was laid.
  for (const auto& d : {dumps[1], dumps[2]})
    for (const json& s : d["sounds"]) sweeps += s == "FullLine" ? 1 : 0;
  EXPECT_EQ(sweeps, 1);
}

TEST_F(RatingGameSceneTest, TheStartSceneOpensTheMenuAfterThreeSecondsAndTheMenuBothRatingGames) {
  // The waits bracket the three seconds: the first dump falls at 2.9 s, still on the start scene,
  // and the second at 3.1 s, on the menu. The script then loads the menu again by name to reach
  // the second board.
  ASSERT_EQ(Run("start\nset bool isTutorial true\nwait 2.9\ndump\nwait 0.2\ndump\n"
                "tap RateGameBtn\ntap RateGame9Btn\nframes 2\ndump\nload Main\nframes 2\n"
                "tap RateGameBtn\ntap RateGame7Btn\nframes 2\ndump\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["scene"], "Start");
  EXPECT_FALSE(dumps[0].contains("board"));
  EXPECT_EQ(dumps[1]["scene"], "Main");
  EXPECT_EQ(dumps[2]["scene"], "RatingGame");
  EXPECT_EQ(dumps[2]["board"]["countBlock"], 9);
  EXPECT_EQ(dumps[3]["scene"], "RatingGame7x7");
  EXPECT_EQ(dumps[3]["board"]["countBlock"], 7);
}

TEST_F(RatingGameSceneTest, PauseContinuesRestartsAndReturnsThroughTheMenuToTheSavedGame) {
  const std::string script = Start() +
                             "tap PauseBtn\nframes 1\ndump\n"                  // 0: paused
                             "tap ContinueBtn\nframes 1\ndump\n"               // 1: playing again
                             "autoplant 4 4 3\ntap PauseBtn\ntap RestartBtn\nframes 2\ndump\n"  // 2: a new game
                             "autoplant 1 1 2\nframes 30\ntap PauseBtn\ntap MenuBtn\nframes 2\ndump\n"  // 3: the menu
                             "tap RateGameBtn\ntap RateGame9Btn\nframes 2\ndump\n";  // 4: the saved game is back
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 5u);
  EXPECT_TRUE(Shown(dumps[0], "PanelPause"));
  EXPECT_FALSE(Shown(dumps[1], "PanelPause"));
  EXPECT_TRUE(Shown(dumps[0], "Ruller")) << "the rating games keep their ruler through a pause";
  EXPECT_TRUE(Shown(dumps[1], "Ruller"));
  EXPECT_EQ(dumps[2]["scene"], "RatingGame");
  EXPECT_TRUE(dumps[2]["board"]["firsFloor"].empty()) << "a restart is a new game";
  EXPECT_FALSE(Shown(dumps[2], "PanelPause"));
  EXPECT_EQ(dumps[3]["scene"], "Main");
  // The menu has no board to inspect, so the save is checked in its file, which the dump holds as
  // plain text. Material 2 belongs to the cube laid after the restart; the cube thrown away by the
  // restart had material 3, so the two cannot be confused.
  EXPECT_NE(dumps[3]["files"]["RatingGame.json"].get<std::string>().find("\"IdMaterial\":2"), std::string::npos);
  EXPECT_EQ(dumps[4]["scene"], "RatingGame");
  ASSERT_EQ(dumps[4]["board"]["firsFloor"].size(), 1u);
  EXPECT_EQ(dumps[4]["board"]["firsFloor"][0]["cell"], json::array({1, 1}));
  EXPECT_EQ(dumps[4]["board"]["firsFloor"][0]["IdMaterial"], 2);
}

TEST_F(RatingGameSceneTest, TheBackKeyPausesAndContinues) {
  // The same key does both jobs, and one frame after each press is enough for the panel to follow.
  ASSERT_EQ(Run(Start() + "key back\nframes 1\ndump\nkey back\nframes 1\ndump\n"), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PanelPause"));
  EXPECT_FALSE(Shown(dumps[1], "PanelPause"));
}

TEST_F(RatingGameSceneTest, ADragLaysAnOfferedFigureOnTheBoard) {
  // The three offered figures are fixed first so that the result does not depend on the deal. The
  // drag names slot 0 and the cell of the figure's first cube, column 2 of row 4, so Line3H covers
  // columns 2 to 4.
  ASSERT_EQ(Run(Start() + "offer Line3H Single Square2\ndrag 0 2 4\nframes 30\ndump\n"), 0) << err_.str();
  const json dump = Last();
  EXPECT_EQ(dump["board"]["usedSpace"][4], "001110000");
  EXPECT_EQ(dump["offered"].size(), 2u);
  // Three cubes were laid, hence 10 + 3 = 13.
  EXPECT_EQ(dump["ui"]["CoinText"]["text"], "13") << "ten coins to start with and one per laid cube";
}

TEST_F(RatingGameSceneTest, NoFittingFigureCountsDownFromSevenAndOpensTheGameOverPanel) {
  std::string checker;
  // Lays a checkerboard of 41 cubes: even rows take columns 0, 2, 4, 6 and 8, odd rows 1, 3, 5 and
  // 7. No row or column becomes full, so nothing is swept, and no two neighbouring cells stay
  // free, so no 3 x 3 square fits.
  for (int z = 0; z < 9; ++z)
    for (int x = (z % 2); x < 9; x += 2) checker += "autoplant " + std::to_string(x) + " " + std::to_string(z) + "\n";
  // The offer replaces the dealt figures, because a single cube would still fit into the gaps and
  // keep the game going.
  const std::string script = Start() + "offer Square3 Square3 Square3\n" + checker +
                             "frames 2\ndump\nwait 1\ndump\nwait 8\ndump\n";
  ASSERT_EQ(Run(script), 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_TRUE(Shown(dumps[0], "PreGameOverPanel"));
  // One second of the countdown has passed, 7 - 1 = 6. The later wait brings the total to nine
  // seconds, well past its end.
  EXPECT_EQ(dumps[1]["ui"]["PreGameOverTimer"]["text"], "6");
  EXPECT_TRUE(dumps[1]["board"]["isGameOver"].get<bool>());
  EXPECT_FALSE(Shown(dumps[2], "PreGameOverPanel"));
  EXPECT_TRUE(Shown(dumps[2], "PanelGameOver"));
  EXPECT_EQ(dumps[2]["ui"]["ScoreText"]["text"], "Height: 0 m");
  EXPECT_EQ(dumps[2]["ui"]["BestScoreText"]["text"], "Best height: 0 m");
  EXPECT_FALSE(Shown(dumps[2], "ContinueForRewardBtn")) << "nothing on the next floor: a continue would change nothing";
  EXPECT_TRUE(Shown(dumps[2], "DoubleCoinRewardBtn"));
}

// Without --seed each launch starts its random numbers from a seed of its own and logs it; with --seed the log names
// that seed and the deal repeats.
TEST_F(RatingGameSceneTest, EveryLaunchWithoutASeedDealsItsOwnFiguresAndLogsItsSeed) {
  // Launches the game once with the given seed, or with none, and returns the offered figures and
  // the logged seed line. It uses EXPECT because the fatal ASSERT macros only compile in functions
  // that return void. The logged text stays empty when no line begins with the prefix, which the
  // caller checks.
  const auto firstDeal = [this](std::optional<unsigned long long> seed) {
    options_.seed = seed;
    out_.str("");
    EXPECT_EQ(Run(Start() + "dump\n"), 0) << err_.str();
    const json dump = Last();
    std::string logged;
    for (const json& line : dump["log"])
      if (line["text"].get<std::string>().rfind("Random seed ", 0) == 0) logged = line["text"];
    return std::pair<json, std::string>(dump["offered"], logged);
  };
  std::set<std::string> deals, seeds;
  for (int launch = 0; launch < 4; ++launch) {
    const auto [offered, logged] = firstDeal(std::nullopt);
    EXPECT_FALSE(logged.empty()) << "the seed of launch " << launch << " is not logged";
    deals.insert(offered.dump());
    seeds.insert(logged);
  }
  // The seeds must all differ, but the deals need only two distinct results among four, since
  // different seeds may happen to deal the same three figures.
  EXPECT_EQ(seeds.size(), 4u);
  EXPECT_GT(deals.size(), 1u) << "four launches without a seed dealt the same figures";
  const auto [again, logged] = firstDeal(1234);
  EXPECT_EQ(logged, "Random seed 1234");
  // A second launch with the same seed must offer exactly what the first one did.
  EXPECT_EQ(firstDeal(1234).first, again);
}

TEST_F(RatingGameSceneTest, APanelOverThePlayCoversTheRankLineLikeEverythingBeneathIt) {
  struct Case {
    const char* name;
    std::string open;
    const char* panel;
  };
  // Each script follows the fixture's set-up lines and opens one panel over the running game.
  const Case cases[] = {
      {"pause", "tap PauseBtn\nframes 2\n", "PanelPause"},
      {"shop", "tap CoinCounter\nframes 2\n", "PanelShop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    // -1 stands for not found; the loop keeps the first place at which each name appears in the
    // list.
    int rankAt = -1, panelAt = -1;
    // The list is collected inside the callback because its entries point at graphics of the scene
    // that the script has just built.
    RunWith([&](ScenarioRunner& runner) {
      std::istringstream script(Start() + c.open);
      const int status = runner.Run(script);
      const auto items = CollectUiDrawList(Engine::Current());
      for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& name = items[i].graphic->gameObject().name;
        if (name == "YouRank" && rankAt < 0) rankAt = static_cast<int>(i);
        if (name == c.panel && panelAt < 0) panelAt = static_cast<int>(i);
      }
      return status;
    });
    // Both must be found before they are compared: a rank line left at -1 would pass the order
    // check without having been drawn.
    ASSERT_GE(panelAt, 0) << "the panel is open";
    ASSERT_GE(rankAt, 0) << "the rank line shows during play";
    EXPECT_LT(rankAt, panelAt) << "drawn beneath the panel (the list runs back to front)";
  }
}

}  // namespace
}  // namespace sky
