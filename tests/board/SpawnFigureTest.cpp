/*
 * Drives the figure spawner in a built scene and checks what its slots hold after a deal, a laid
 * figure, a replacement and each step of the scripted tutorial. The ordinary tests call Build with
 * a chosen pool, act on the spawner directly and read the outcome from Spawnfigures. Whatever the
 * spawner needs at scene start has to be set in beforeStart, ahead of Build, because the first
 * deal has already happened when Build returns. Destroyed objects and played sounds are checked
 * after a frame has run, and the delayed tutorial deals after simulated seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/NewFigureGroups.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "tests/board/FigureSceneTest.h"

namespace sky::testutil {
namespace {

// Keeps the order of Spawnfigures but skips empty references, so the result can be shorter than
// the list itself.
std::vector<std::string> OfferedKinds(const FigureSpawner& spawner) {
  std::vector<std::string> kinds;
  for (const Ref<GameObject>& offered : spawner.Spawnfigures)
    if (offered) kinds.push_back(offered->name);
  return kinds;
}

using SpawnFigureTest = FigureSceneTest;

TEST_F(SpawnFigureTest, APoolOfThreeSureEntriesOffersAllThreeOnePerSlotAtSlotScale) {
  Build();
  std::set<std::vector<std::string>> orders;
  // Deal 0 is the one made during Build; the later ones are asked for here.
  for (int deal = 0; deal < 40; ++deal) {
    SCOPED_TRACE(deal);
    if (deal > 0) scene.spawner->Spawn(false);
    ASSERT_EQ(scene.spawner->Spawnfigures.size(), 3u);
    std::vector<std::string> kinds = OfferedKinds(*scene.spawner);
    // The order is stored before the sort below, since sorted lists would all be equal and the set
    // could not grow past one entry.
    orders.insert(kinds);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"Line3H", "Single", "Square2"}));
    for (int slot = 0; slot < 3; ++slot) {
      const Figure* figure = scene.OfferedIn(slot);
      ASSERT_NE(figure, nullptr) << "slot " << slot;
      EXPECT_EQ(figure->transform().localScale(), Vector3(0.5f));
    }
  }
  // Three kinds can take six orders, so one repeated order over 40 deals would mean that the slots
  // are not shuffled.
  EXPECT_GT(orders.size(), 1u) << "the kinds go to the slots in random order";
}

TEST_F(SpawnFigureTest, AnEntryWithRangeZeroIsNeverOffered) {
  // Three entries stay eligible for three slots. Square2 has a range of only 0.5, so the size
  // check also shows that a less than sure entry does not leave a slot empty.
  Build({.pool = {ShippedFigure("Single"), ShippedFigure("Line2H", 0), ShippedFigure("Line3H"),
                  ShippedFigure("Square2", 0.5f)}});
  for (int deal = 0; deal < 60; ++deal) {
    scene.spawner->Spawn(false);
    const std::vector<std::string> kinds = OfferedKinds(*scene.spawner);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "Line2H"), 0) << "deal " << deal;
    EXPECT_EQ(kinds.size(), 3u);
  }
}

TEST_F(SpawnFigureTest, APoolTooSmallForThreeSlotsStillEndsItsDealWithEverySlotFilled) {
  // Only Single has a range above zero, so filling three slots means offering the same kind three
  // times.
  Build({.pool = {ShippedFigure("Single"), ShippedFigure("Line2H", 0), ShippedFigure("Line3H", 0)}});
  EXPECT_EQ(OfferedKinds(*scene.spawner), (std::vector<std::string>{"Single", "Single", "Single"}));
}

TEST_F(SpawnFigureTest, OnlyTheThirdLaidFigureOfADealDealsAnew) {
  Build();
  // A copy, because Plant takes the laid figure out of Spawnfigures and the third Plant fills the
  // list with new ones.
  const std::vector<Ref<GameObject>> first = scene.spawner->Spawnfigures;
  scene.spawner->Plant(first[0].get());
  EXPECT_EQ(scene.spawner->Spawnfigures.size(), 2u);
  scene.spawner->Plant(first[1].get());
  EXPECT_EQ(scene.spawner->Spawnfigures.size(), 1u);
  EXPECT_EQ(scene.spawner->Spawnfigures.front(), first[2]);
  scene.spawner->Plant(first[2].get());
  ASSERT_EQ(scene.spawner->Spawnfigures.size(), 3u);
  // The default pool offers the same three kinds again, so names could not tell a new deal from
  // the old one; the objects are compared instead.
  for (const Ref<GameObject>& offered : scene.spawner->Spawnfigures)
    EXPECT_TRUE(std::none_of(first.begin(), first.end(), [&](const Ref<GameObject>& old) { return old == offered; }));
  EXPECT_EQ(scene.spawner->plantedSinceDeal(), 0);
  Frames(1);
  EXPECT_EQ(Heard("DropCube"), 3);
}

TEST_F(SpawnFigureTest, ReplacingTheFiguresDestroysTheOfferedOnesDealsAnewAndRunsTheLoseTest) {
  Build();
  const std::vector<Ref<GameObject>> first = scene.spawner->Spawnfigures;
  // One figure is laid first, so two are left to be taken away and the count since the deal has
  // something to be reset from.
  scene.spawner->Plant(first[0].get());
  // Read after Plant, so that the difference below belongs to RemoveFigure alone.
  const int loseTests = scene.board->loseTestsRun();
  scene.spawner->RemoveFigure();
  EXPECT_EQ(scene.board->loseTestsRun(), loseTests + 1);
  EXPECT_EQ(scene.spawner->Spawnfigures.size(), 3u);
  EXPECT_EQ(scene.spawner->plantedSinceDeal(), 0) << "figures taken away are not laid ones";
  // The references to the removed figures are read as empty only after a frame has passed.
  Frames(1);
  EXPECT_FALSE(first[1]);
  EXPECT_FALSE(first[2]);
}

TEST_F(SpawnFigureTest, OutsideTheTutorialTheTutorialTextsAreHiddenAtSceneStart) {
  GameObject* hints[3] = {};
  // Runs before the scene starts, so the hints are in place when the spawner decides whether to
  // hide them. It captures the local array by reference, which works because Build runs it within
  // this test.
  beforeStart = [&] {
    for (auto [i, field] : {std::pair{0, &FigureSpawner::TextTutorial_1}, {1, &FigureSpawner::TextTutorial_2},
                            {2, &FigureSpawner::TextTutorial_3}}) {
      hints[i] = NewObject("Hint");
      scene.spawner->*field = hints[i];
    }
  };
  Build();
  for (GameObject* hint : hints) EXPECT_FALSE(hint->activeSelf());
}

// The tutorial: one scripted figure at a time in the middle slot, the next one half a second after each drop.
class TutorialDealTest : public FigureSceneTest {
 protected:
  // The steps are wired up before Build starts the scene, since the first scripted figure is dealt
  // during that start.
  void SetUp() override {
    FigureSceneTest::SetUp();
    beforeStart = [this] {
      FigureSpawner& s = *scene.spawner;
      s.figureForTutorial = ShippedFigure("Single").figure;
      s.figureTwoForTutorial = ShippedFigure("Line2H").figure;
      s.figureThreeForTutorial = ShippedFigure("Line3H").figure;
      // One laid figure completes each step, so each call of LayOffered moves the tutorial on.
      s.countPlantTutorial = s.countPlantTutorialTwo = s.countPlantTutorialThree = 1;
      s.TextTutorial_1 = NewObject("Hint1");
      s.TextTutorial_2 = NewObject("Hint2");
      s.TextTutorial_3 = NewObject("Hint3");
      s.PanelEndTutorial = NewObject("EndPanel");
      // Starts hidden, so finding it active later proves that the end of the tutorial showed it.
      s.PanelEndTutorial->SetActive(false);
      s.TutorialText = &NewObject("Step")->AddComponent<Text>();
      // The hooks only note their names, which lets a test check both which of them ran and in
      // what order.
      s.Tutorial_1 = [this] { calls.push_back("Tutorial_1"); };
      s.Tutorial_3 = [this] { calls.push_back("Tutorial_3"); };
    };
    Build({}, /*tutorial=*/true);
  }
  // Expects exactly one figure, in slot 1, and only the given hint active. A failed ASSERT leaves
  // this helper but not the calling test.
  void ExpectOffered(const std::string& kind, const GameObject* hint) {
    ASSERT_EQ(OfferedKinds(*scene.spawner), std::vector<std::string>{kind});
    EXPECT_NE(scene.OfferedIn(1), nullptr) << "the tutorial deals into the middle slot";
    for (const Ref<GameObject>& h : {s().TextTutorial_1, s().TextTutorial_2, s().TextTutorial_3})
      EXPECT_EQ(h->activeSelf(), h.get() == hint) << h->name;
  }
  // Needs an offered figure, since front() on an empty list is undefined. It calls Plant directly,
  // without a drop on the board.
  void LayOffered() { s().Plant(s().Spawnfigures.front().get()); }
  FigureSpawner& s() { return *scene.spawner; }

  std::vector<std::string> calls;
};

TEST_F(TutorialDealTest, DealsTheThreeStepsHalfASecondAfterEachDropThenShowsTheEndPanel) {
  ASSERT_TRUE(scene.board->isTutorial);
  ExpectOffered("Single", s().TextTutorial_1.get());
  EXPECT_EQ(calls, std::vector<std::string>{"Tutorial_1"});
  EXPECT_EQ(s().TutorialText->text, "(0/3)");

  LayOffered();
  Seconds(0.45);
  EXPECT_TRUE(s().Spawnfigures.empty()) << "nothing before half a second";
  // Read while the deal is still pending: 0.45 s have passed, and the next 0.1 s cross the half
  // second. The step therefore rises with the deal, not with the drop.
  const int step = scene.board->countTutorialStep();
  Seconds(0.1);
  ExpectOffered("Line2H", s().TextTutorial_2.get());
  EXPECT_EQ(scene.board->countTutorialStep(), step + 1);
  EXPECT_EQ(s().TutorialText->text, "(1/3)");

  LayOffered();
  Seconds(0.55);
  ExpectOffered("Line3H", s().TextTutorial_3.get());
  EXPECT_EQ(calls, (std::vector<std::string>{"Tutorial_1", "Tutorial_3"}));

  // Still false with two steps done, so the true value below comes from the last drop.
  EXPECT_FALSE(GameStore::GetBool("isTutorial"));
  LayOffered();
  Seconds(0.55);
  EXPECT_TRUE(s().PanelEndTutorial->activeSelf());
  EXPECT_EQ(s().TutorialText->text, "(2/3)") << "the counter stays on the last mission, never past it";
  EXPECT_TRUE(GameStore::GetBool("isTutorial"));
  for (const Ref<GameObject>& h : {s().TextTutorial_1, s().TextTutorial_2, s().TextTutorial_3})
    EXPECT_FALSE(h->activeSelf());
  EXPECT_EQ(scene.board->loseTestsRun(), 0) << "the tutorial deal runs no lose test";
}

TEST_F(TutorialDealTest, ADropAfterTheLastStepLogsTheEndAndDealsNothing) {
  // With no figures left to lay in any step, the next drop finds nothing to deal.
  s().countPlantTutorial = s().countPlantTutorialTwo = s().countPlantTutorialThree = 0;
  // Messages logged during setup are dropped, so only those caused by the drop are searched.
  Debug::sink().Clear();
  LayOffered();
  Seconds(1);
  bool logged = false;
  for (const LogEntry& e : Debug::sink().Take()) logged |= e.text == "EndTutorial";
  EXPECT_TRUE(logged);
  EXPECT_TRUE(s().Spawnfigures.empty());
}

TEST_F(SpawnFigureTest, EndingTheTutorialOpensTheMainMenu) {
  // An empty scene under this name gives the load a target.
  SceneManager::Register("Main", [](Scene&) {});
  Build();
  scene.spawner->EndTutorial();
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Main");
}

}  // namespace
}  // namespace sky::testutil
