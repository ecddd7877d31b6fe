#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/BoardInvariants.h"
#include "app/autoplay/BoardSnapshot.h"
#include "board/AxePickController.h"
#include "board/ExplosionController.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "persistence/GameStore.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/app/InProcessGameTest.h"

namespace sky {
namespace {

using nlohmann::json;

// The axe pick and the figure replacement in the real rating scenes, driven through the scenario commands.
class PowerUpSceneTest : public testutil::InProcessGameTest {
 protected:
  void SetUp() override {
    InProcessGameTest::SetUp();
    options_.seed = 3;
  }

  // Past the tutorial with a fresh player's uses (or the given ones) and single cubes offered, so that no set-up loses
  // the game by chance.
  static std::string Start(const std::string& scene = "RatingGame", int axePicks = 10, int replacements = 5) {
    return "set bool isTutorial true\nset int countAxePick " + std::to_string(axePicks) +
           "\nset int countReplaceFigure " + std::to_string(replacements) + "\nstart " + scene +
           "\nframes 2\noffer Single Single Single\n";
  }
  static std::string Plant(int column, int row) {
    return "autoplant " + std::to_string(column) + " " + std::to_string(row) + "\n";
  }
  static std::string FullRow(int row) {
    std::string script;
    for (int c = 0; c < 9; ++c) script += Plant(c, row);
    return script + "wait 1.5\n";
  }
  // The cells whose column and row add up to an even number: no two free cells side by side.
  static std::string Checker() {
    std::string script;
    for (int z = 0; z < 9; ++z)
      for (int x = z % 2; x < 9; x += 2) script += Plant(x, z);
    return script;
  }
  // A single cube laid on the chequered board leaves no room for the two-cube figures still offered: the countdown
  // opens.
  static std::string Lost() { return Checker() + "offer Single Line2H Line2H\ndrag 0 1 0\nframes 2\n"; }

  // Runs the script, then checks the board's rules on the board it left.
  std::vector<InvariantViolation> RunAndCheck(const std::string& script) {
    std::vector<InvariantViolation> broken;
    const int code = RunWith([&](ScenarioRunner& runner) {
      std::istringstream in(script);
      const int result = runner.Run(in);
      if (const Board* board = Board::Instance.get()) {
        BoardSnapshot snapshot = TakeBoardSnapshot(*board);
        snapshot.coinsEarned = snapshot.cubesLaid;  // the set-up plants directly, without coins
        broken = CheckBoardInvariants(snapshot);
      }
      return result;
    });
    EXPECT_EQ(code, 0) << err_.str();
    return broken;
  }

  json Last() const {
    auto dumps = Dumps();
    return dumps.empty() ? json() : dumps.back();
  }
  static int Stored(const json& dump, const char* key) {
    const json& ints = dump["store"]["ints"];
    return ints.contains(key) ? ints[key].get<int>() : 0;
  }
  static bool Shown(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) && dump["ui"][widget]["active"].get<bool>();
  }
  static std::string TextOf(const json& dump, const std::string& widget) {
    return dump["ui"].contains(widget) ? dump["ui"][widget]["text"].get<std::string>() : "<not shown>";
  }
  static std::vector<json> Cells(const json& floor) {
    std::vector<json> cells;
    for (const json& cube : floor) cells.push_back(cube["cell"]);
    std::sort(cells.begin(), cells.end());
    return cells;
  }
};

std::string BrokenRules(const std::vector<InvariantViolation>& broken) {
  std::string text;
  for (const InvariantViolation& v : broken) text += std::string(InvariantName(v.invariant)) + ": " + v.detail + "\n";
  return text;
}

TEST_F(PowerUpSceneTest, TheAxeStrikesOneCubeAndTheBoardsTablesStayConsistent) {
  struct Case {
    const char* name;
    const char* scene;
    std::string setUp;
    const char* strike;
    std::size_t currentFloor, nextFloor, dict;
    const char* row;  // usedSpace of the struck cube's row afterwards
    int rowIndex;
  };
  const Case cases[] = {
      {"a cube of the current floor", "RatingGame", Plant(4, 4) + Plant(5, 4), "axe 4 4", 1, 0, 1, "000001000", 4},
      {"on the small board", "RatingGame7x7", Plant(3, 3) + Plant(2, 3), "axe 3 3", 1, 0, 1, "0010000", 3},
      {"a full-line cube", "RatingGame", FullRow(0), "axe 2 0", 8, 0, 8, "110111111", 0},
      {"a cube of the next floor", "RatingGame", FullRow(0) + Plant(3, 0), "axe 3 0", 9, 0, 9, "111111111", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    const auto broken = RunAndCheck(Start(c.scene) + c.setUp + c.strike + "\nframes 2\ndump\n");
    EXPECT_TRUE(broken.empty()) << BrokenRules(broken);
    const json dump = Last();
    const json& board = dump["board"];
    EXPECT_EQ(board["firsFloor"].size(), c.currentFloor);
    EXPECT_EQ(board["secondFloor"].size(), c.nextFloor);
    EXPECT_EQ(board["dict"].size(), c.dict);
    EXPECT_EQ(board["usedSpace"][c.rowIndex], c.row);
    for (const json& cube : board["firsFloor"]) EXPECT_FALSE(cube["isUp"].get<bool>()) << "nothing left on top";
    EXPECT_EQ(Stored(dump, "countAxePick"), 9) << "one use spent";
    EXPECT_EQ(TextOf(dump, "AxePickCount"), "9");
    EXPECT_FALSE(Shown(dump, "PreGameOverPanel"));
  }
}

// Nothing is spent when the axe strikes no cube of the board, or is let go before its guard has passed.
TEST_F(PowerUpSceneTest, AStrikeThatCannotHappenCostsNothing) {
  std::string fullFloor;
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x) fullFloor += Plant(x, z);
  struct Case {
    const char* name;
    std::string setUp;
    const char* strike;
    std::size_t cubesLeft;
    int floors;
  };
  const Case cases[] = {
      {"over the board surface", Plant(5, 4), "axe 4 4", 1, 0},
      {"beyond the board, over nothing", Plant(5, 4), "axe 4 10", 1, 0},
      {"over a completed floor's block", fullFloor + "wait 3\n" + Plant(5, 4), "axe 4 4", 1, 1},
      {"let go within half a second", Plant(4, 4), "axe 4 4 0.2", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    const auto broken = RunAndCheck(Start() + c.setUp + c.strike + "\nframes 2\ndump\n");
    EXPECT_TRUE(broken.empty()) << BrokenRules(broken);
    const json dump = Last();
    EXPECT_EQ(dump["board"]["firsFloor"].size(), c.cubesLeft);
    EXPECT_EQ(dump["board"]["CountFloor"], c.floors);
    EXPECT_EQ(Stored(dump, "countAxePick"), 10);
    EXPECT_EQ(TextOf(dump, "AxePickCount"), "10");
    EXPECT_FALSE(AxePickController::Instance && AxePickController::Instance->isEquip) << "put away at the release";
  }
}

// The strike shows the axe's swing at the cube, which its end event hides again, and throws the struck cube's
// fragments apart in its own material; the effect is gone five seconds later.
TEST_F(PowerUpSceneTest, TheStrikeSwingsTheAxeAndThrowsTheStruckCubesFragments) {
  struct Look {
    bool swingShown = false;
    int fragments = 0;
    int moving = 0;
    int inStruckMaterial = 0;
  };
  Look during, afterwards;
  std::shared_ptr<Material> struckMaterial;
  const auto look = [&struckMaterial](Look& into) {
    const AxePickController* axe = AxePickController::Instance.get();
    into.swingShown = axe && axe->AxePickAnimation && axe->AxePickAnimation->activeSelf();
    for (ExplosionController* effect : Engine::Current().FindObjectsOfType<ExplosionController>())
      for (Rigidbody* body : effect->gameObject().GetComponentsInChildren<Rigidbody>()) {
        ++into.fragments;
        if (glm::length(body->velocity) > 1) ++into.moving;
        const auto* renderer = body->GetComponent<MeshRenderer>();
        if (renderer && renderer->sharedMaterial() == struckMaterial) ++into.inStruckMaterial;
      }
  };
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream setUp(Start() + "autoplant 4 4 3\nframes 2\n");
    if (runner.Run(setUp) != 0) return 1;
    const PlacedCube& cube = Board::Instance->firstFloor.at(0);
    struckMaterial = cube.objectCube->GetComponent<MeshRenderer>()->sharedMaterial();
    std::istringstream strike("dump\naxe 4 4\nframes 3\ndump\n");
    if (runner.Run(strike) != 0) return 1;
    look(during);
    std::istringstream later("wait 5.5\n");
    const int result = runner.Run(later);
    look(afterwards);
    return result;
  });
  ASSERT_EQ(code, 0) << err_.str();
  EXPECT_TRUE(during.swingShown);
  EXPECT_GT(during.fragments, 1);
  EXPECT_EQ(during.moving, during.fragments);
  EXPECT_EQ(during.inStruckMaterial, during.fragments);
  EXPECT_FALSE(afterwards.swingShown);
  EXPECT_EQ(afterwards.fragments, 0);
  std::vector<std::string> sounds;
  const json struck = Last();
  for (const json& name : struck["sounds"]) sounds.push_back(name.get<std::string>());
  for (const char* expected : {"AxePick", "FractureCube"})
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), expected), sounds.end()) << expected << " in " << json(sounds).dump();
}

// A use bought or won while the scene runs (the shop, a daily prize) is not written over by the next use.
TEST_F(PowerUpSceneTest, UsesStoredMeanwhileAreKeptByTheNextUse) {
  struct Case {
    const char* name;
    const char* key;
    const char* use;
  };
  const Case cases[] = {
      {"axe pick", "countAxePick", "axe 4 4"},
      {"replacement", "countReplaceFigure", "tap ReplaceFigureBtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    ASSERT_EQ(Run(Start("RatingGame", 3, 3) + Plant(4, 4) + "frames 2\nset int " + c.key + " 8\n" + c.use +
                  "\nframes 2\ndump\n"),
              0)
        << err_.str();
    EXPECT_EQ(Stored(Last(), c.key), 7);
  }
}

// The use is counted before the cube goes: the struck cube's fragments already see the smaller stored count.
TEST_F(PowerUpSceneTest, TheUseIsStoredBeforeTheStrikeRuns) {
  int storedAtEffect = -1;
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream setUp(Start() + Plant(4, 4) + "frames 2\n");
    if (runner.Run(setUp) != 0) return 1;
    Board* board = Board::Instance.get();
    if (!board) return 1;
    board->FracturedCube = [&storedAtEffect] {
      storedAtEffect = GameStore::GetInt("countAxePick");
      return NewObject("FracturedCubeProbe");
    };
    std::istringstream strike("axe 4 4\nframes 2\n");
    return runner.Run(strike);
  });
  ASSERT_EQ(code, 0) << err_.str();
  EXPECT_EQ(storedAtEffect, 9);
}

TEST_F(PowerUpSceneTest, AReplacementDealsThreeNewFiguresAndRunsTheLoseTest) {
  int loseTestsBefore = 0, loseTestsAfter = 0;
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream setUp(Start() + Lost());
    if (runner.Run(setUp) != 0) return 1;
    loseTestsBefore = Board::Instance->loseTestsRun();
    std::istringstream replace("dump\ntap PreReplaceFigureBtn\nframes 2\ndump\n");
    const int result = runner.Run(replace);
    loseTestsAfter = Board::Instance->loseTestsRun();
    return result;
  });
  ASSERT_EQ(code, 0) << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Shown(dumps[0], "PreGameOverPanel"));
  const json& after = dumps[1];
  ASSERT_EQ(after["offered"].size(), 3u);
  bool anyNewKind = false, singleOffered = false;
  for (const json& offered : after["offered"]) {
    anyNewKind = anyNewKind || offered["kind"] != "Line2H";
    singleOffered = singleOffered || offered["cubes"].size() == 1u;
  }
  EXPECT_TRUE(anyNewKind) << after["offered"].dump();
  EXPECT_EQ(loseTestsAfter, loseTestsBefore + 1);
  // On the chequered board only a single cube has room: the new deal saves the game exactly when it offers one.
  EXPECT_EQ(after["board"]["isGameOver"].get<bool>(), !singleOffered);
  EXPECT_EQ(Shown(after, "PreGameOverPanel"), !singleOffered);
  EXPECT_EQ(Stored(after, "countReplaceFigure"), 4);
  EXPECT_EQ(TextOf(after, "ReplaceFigureCount"), "4");
}

// Used on the pre-game-over panel, either power-up cancels the pending game over: the countdown never ends the game.
TEST_F(PowerUpSceneTest, APowerUpOnThePreGameOverPanelCancelsTheGameOver) {
  struct Case {
    const char* name;
    const char* use;
  };
  const Case cases[] = {
      {"axe pick", "axe 4 4"},  // frees three cells in a row: a two-cube figure fits again
      {"replacement", "tap PreReplaceFigureBtn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    ASSERT_EQ(Run(Start() + Lost() + "wait 5\ndump\n" + c.use + "\nwait 4\ndump\n"), 0) << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(Shown(dumps[0], "PreGameOverPanel"));
    EXPECT_TRUE(Shown(dumps[0], "PreAxePickBtn"));
    EXPECT_FALSE(Shown(dumps[1], "PanelGameOver")) << "the first countdown would have ended the game by now";
  }
  out_.str("");
  ASSERT_EQ(Run(Start() + Lost() + "axe 4 4\nframes 2\ndump\n"), 0) << err_.str();
  EXPECT_FALSE(Last()["board"]["isGameOver"].get<bool>());
  EXPECT_FALSE(Shown(Last(), "PreGameOverPanel"));
}

// Put away unused on the pre-game-over panel (let go within the half second, or over an empty cell), the axe leaves
// the board as lost as it was: the lose test runs again and the countdown opens anew, so nothing saves it as a game to
// resume.
TEST_F(PowerUpSceneTest, AnAxePutAwayUnusedOnThePreGameOverPanelTestsTheBoardAgain) {
  struct Case {
    const char* name;
    const char* use;
  };
  const Case cases[] = {
      {"let go within the half second", "axe 4 4 0.1"},
      {"let go over an empty cell", "axe 3 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    ASSERT_EQ(Run(Start() + Lost() + "wait 2\n" + c.use + "\nframes 2\ndump\napp pause\nframes 1\ndump\n"), 0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const json& after = dumps[0];
    EXPECT_EQ(Stored(after, "countAxePick"), 10) << "nothing was struck";
    EXPECT_TRUE(after["board"]["isGameOver"].get<bool>());
    EXPECT_TRUE(Shown(after, "PreGameOverPanel"));
    EXPECT_EQ(TextOf(after, "PreGameOverTimer"), "7") << "a new countdown";
    const json save = json::parse(dumps[1]["files"]["RatingGame.json"].get<std::string>());
    EXPECT_TRUE(save["isGameOver"].get<bool>()) << "a pause keeps no game to resume";
  }
}

// With no use left the controls offer a video once one is ready; its reward stores one use and does not spend it.
TEST_F(PowerUpSceneTest, WithNoUseLeftAWatchedVideoGrantsOneUse) {
  struct Case {
    const char* name;
    const char* control;
    const char* count;
    const char* video;
    const char* key;
  };
  const Case cases[] = {
      {"axe pick", "AxePickBtn", "AxePickCount", "AxePickVideo", "countAxePick"},
      {"replacement", "ReplaceFigureBtn", "ReplaceFigureCount", "ReplaceFigureVideo", "countReplaceFigure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out_.str("");
    ASSERT_EQ(Run(Start("RatingGame", 0, 0) + Plant(4, 4) + "wait 1.5\ndump\ntap " + c.control +
                  "\nwait 6\ndump\n"),
              0)
        << err_.str();
    const auto dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(Shown(dumps[0], c.video));
    EXPECT_FALSE(Shown(dumps[0], c.count));
    EXPECT_EQ(Stored(dumps[1], c.key), 1);
    EXPECT_TRUE(Shown(dumps[1], c.count));
    EXPECT_EQ(TextOf(dumps[1], c.count), "1");
    EXPECT_FALSE(Shown(dumps[1], c.video));
    EXPECT_EQ(dumps[1]["offered"], dumps[0]["offered"]) << "the grant replaces nothing";
    EXPECT_EQ(dumps[1]["board"]["firsFloor"].size(), 1u) << "the grant strikes nothing";
  }
}

TEST_F(PowerUpSceneTest, WithNoUseAndNoVideoTheControlsDoNothing) {
  ASSERT_EQ(Run("ads fail\n" + Start("RatingGame", 0, 0) + Plant(4, 4) +
                "wait 1.5\ndump\ntap AxePickBtn\ntap ReplaceFigureBtn\nwait 6\ndump\n"),
            0)
      << err_.str();
  const auto dumps = Dumps();
  ASSERT_EQ(dumps.size(), 2u);
  for (const json& dump : dumps) {
    EXPECT_EQ(TextOf(dump, "AxePickCount"), "0");
    EXPECT_FALSE(Shown(dump, "AxePickVideo"));
    EXPECT_FALSE(Shown(dump, "ReplaceFigureVideo"));
    EXPECT_FALSE(Shown(dump, "AdVideoPanel"));
  }
  EXPECT_EQ(Stored(dumps[1], "countAxePick"), 0);
  EXPECT_EQ(dumps[1]["offered"], dumps[0]["offered"]);
}

// A reward that comes after the scene has gone still stores its use for the next game.
TEST_F(PowerUpSceneTest, AVideoWatchedIntoTheNextSceneStillGrantsItsUse) {
  ASSERT_EQ(Run(Start("RatingGame", 0, 0) + "wait 1.5\ntap AxePickBtn\nframes 2\nload RatingGame7x7\nwait 6\ndump\n"),
            0)
      << err_.str();
  EXPECT_EQ(Stored(Last(), "countAxePick"), 1);
  EXPECT_EQ(TextOf(Last(), "AxePickCount"), "1");
}

// The camera rises with the tower: the axe is carried at the current floor's depth, so the row nearest the player stays
// within the finger's reach at every height.
TEST_F(PowerUpSceneTest, TheNearestRowCanBeStruckHoweverHighTheTower) {
  std::string fullFloor;
  for (int z = 0; z < 9; ++z)
    for (int x = 0; x < 9; ++x) fullFloor += Plant(x, z);
  for (int floors : {0, 8}) {
    SCOPED_TRACE(floors);
    out_.str("");
    std::string script = Start();
    for (int f = 0; f < floors; ++f) script += fullFloor + "wait 3\n";
    ASSERT_EQ(Run(script + Plant(4, 0) + Plant(5, 0) + "axe 4 0\nframes 2\ndump\n"), 0) << err_.str();
    const json dump = Last();
    EXPECT_EQ(dump["board"]["CountFloor"], floors);
    EXPECT_EQ(Cells(dump["board"]["firsFloor"]), std::vector<json>{json::array({5, 0})});
    EXPECT_EQ(Stored(dump, "countAxePick"), 9);
  }
}

// The axe in hand takes the pointer: a press on an offered figure does not pick it up as well.
TEST_F(PowerUpSceneTest, NoFigureIsPickedUpWhileTheAxeIsInHand) {
  const int code = RunWith([&](ScenarioRunner& runner) {
    std::istringstream setUp(Start());
    if (runner.Run(setUp) != 0) return 1;
    AxePickController::Instance->EquipAxe();
    std::istringstream drag("drag 1 4 4\n");
    return runner.Run(drag);
  });
  EXPECT_EQ(code, 2);
  EXPECT_NE(err_.str().find("did not pick up its figure"), std::string::npos) << err_.str();
  EXPECT_EQ(InputController::SelectedFigured.get(), nullptr);
}

TEST_F(PowerUpSceneTest, TheAxeCommandRefusesWhatAPlayerCouldNotDo) {
  struct Case {
    std::string script;
    const char* message;
  };
  const Case cases[] = {
      {Start("RatingGame", 0, 0) + "axe 4 4\n", "the axe was not taken"},
      {Start() + "axe 40 4\n", "off the screen"},
      {"start\naxe 4 4\n", "axe needs a board"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    err_.str("");
    EXPECT_EQ(Run(c.script), 2);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
}

}  // namespace
}  // namespace sky
