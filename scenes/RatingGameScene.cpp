/*
 * Assembles the board scene that the rating games and the level scenes share. BuildBoardScene
 * makes the world first, then the controllers, then the actions that call them, then the screen
 * whose buttons take those actions, and last it fills in the references between all of these. The
 * Wire functions depend on one another's results: the tutorial reads the board size and the figure
 * look that the board and spawner wiring have set. BuildRatingScene picks a board layout by scene
 * name, builds that scene and adds the rating game's own screen part.
 */
#include "scenes/RatingGameScene.h"

#include <string>

#include "board/AutoBuild.h"
#include "board/EquippedSetLook.h"
#include "board/FigureBuilder.h"
#include "board/FigureCatalogue.h"
#include "board/GameOverController.h"
#include "board/InputController.h"
#include "board/HeightRuler.h"
#include "board/ScoreController.h"
#include "board/TutorialScript.h"
#include "scenes/TutorialSetup.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "economy/CoinController.h"
#include "economy/MaterialCatalogue.h"
#include "economy/MaterialLoader.h"
#include "economy/ShopManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/LayerMask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "presentation/EventManager.h"
#include "presentation/LocalizedText.h"
#include "presentation/SettingsManager.h"
#include "presentation/RewardEffects.h"
#include "presentation/SoundController.h"
#include "scenes/BoardConnections.h"
#include "scenes/LayoutWidgets.h"
#include "scenes/RatingGamePowerUps.h"
#include "scenes/LeaderboardPanel.h"
#include "scenes/RatingGameScreen.h"
#include "scenes/RatingGameWorld.h"
#include "scenes/ShopPanel.h"
#include "services/NicknamePanel.h"
#include "services/OnlineLeaderboard.h"
#include "world/GameController.h"
#include "world/PauseController.h"

namespace sky {
namespace {

// The scene's controllers, made before the widgets so the buttons can be bound to them.
struct Controllers {
  // The pointers here and below do not own what they point to: the components belong to their game
  // objects. The board sits on the surface object and not on this one.
  GameObject* object = nullptr;
  Board* board = nullptr;
  FigureSpawner* spawner = nullptr;
  InputController* input = nullptr;
  GameOverController* gameOver = nullptr;
  HeightRuler* ruler = nullptr;
  PauseController* pause = nullptr;
  CoinController* coins = nullptr;
  OnlineLeaderboard* leaderboard = nullptr;  // the rating games' only
  // Null outside the rating games, like the leaderboard; WireLeaderboards does nothing unless both
  // are there.
  NicknamePanel* nickname = nullptr;
};

void PlayTap() {
  // A scene without a sound controller stays silent, and the action behind the button still runs.
  if (SoundController* sound = SoundController::Instance.get()) sound->PlayTap();
}

Controllers MakeControllers(Scene& scene, GameObject& surface, const BoardLayout& layout, bool isRatingGame) {
  Controllers c;
  c.object = scene.CreateObject("GameControllers");
  GameObject& o = *c.object;
  o.AddComponent<EventManager>();
  o.AddComponent<SettingsManager>();
  o.AddComponent<SoundController>();
  o.AddComponent<MaterialLoader>();
  o.AddComponent<ShopManager>();
  c.coins = &o.AddComponent<CoinController>();
  AddLeaderboardServices(o);
  if (isRatingGame) {
    c.leaderboard = &o.AddComponent<OnlineLeaderboard>();
    // True for a board of 7 cells a side; any other count, such as 9, gives false. The input
    // controller gets its flag by the same test in BuildBoardScene, so the two must agree.
    c.leaderboard->is7X7 = layout.countBlock == 7;
    c.nickname = &o.AddComponent<NicknamePanel>();
  }
  o.AddComponent<ScoreController>().idLeaderBoard = layout.idLeaderBoard;
  c.ruler = &o.AddComponent<HeightRuler>();
  ConnectTexts(*c.ruler);
  c.gameOver = &o.AddComponent<GameOverController>();
  ConnectGameOver(*c.gameOver);
  c.pause = &o.AddComponent<PauseController>();
  c.input = &o.AddComponent<InputController>();
  c.spawner = &o.AddComponent<FigureSpawner>();
  // The board comes after the holders it reads at its start and before the screens that show its height.
  c.board = &surface.AddComponent<Board>();
  // Put on the surface beside the board, where BuildBoardScene later looks it up with GetComponent
  // to hand it the board and the cube template.
  surface.AddComponent<AutoBuild>();
  return c;
}

// A button's action: the tap sound, then the operation of the controller if it still exists.
template <class T>
std::function<void()> TapThen(Ref<T> target, void (T::*operation)()) {
  // The target and the member function are kept by value, so the action can outlive this call. The
  // sound comes before the test: a press clicks even when the controller is gone.
  return [target, operation] {
    PlayTap();
    if (target) (target.get()->*operation)();
  };
}

WidgetActions ActionsOf(const Controllers& c) {
  // Turned into Refs before the lambdas capture them, so that an action can tell whether its
  // controller is still there when the button is pressed.
  Ref<PauseController> pause = c.pause;
  Ref<GameOverController> gameOver = c.gameOver;
  Ref<FigureSpawner> spawner = c.spawner;
  Ref<Board> board = c.board;
  // The keys are the names by which the layout's buttons ask for their actions, so renaming one
  // here means renaming it in the layout too. Pause, Continue, ReturnToMenu and OpenShop play no
  // tap at this place; the others do, before they act.
  return {
      {"Pause", [pause] { if (pause) pause->Pause(); }},
      {"Continue", [pause] { if (pause) pause->Continue(); }},
      {"ReturnToMenu", [pause] { if (pause) pause->ReturnToMenu(); }},
      {"Restart",
       [] {
         // Restart is a static call with no object to look after, so nothing is captured or
         // tested.
         PlayTap();
         GameController::Restart();
       }},
      {"ReturnToGameOver", TapThen(gameOver, &GameOverController::ReturnToGameOver)},
      {"ContinueForReward", TapThen(gameOver, &GameOverController::ContinueForReward)},
      {"DoubleCoinReward", TapThen(gameOver, &GameOverController::DoubleCoinReward)},
      {"EndTutorial", TapThen(spawner, &FigureSpawner::EndTutorial)},
      {"SkipTutorial", TapThen(board, &Board::DisableTutorial)},
      {"OpenShop", OpenShopAction()},
  };
}

LayoutWidgets MakeScreen(Scene& scene, const RatingGameLayout& layout, const WidgetActions& actions) {
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  // The actions are passed in at this point, so the map must be complete by now; an entry added to
  // it afterwards does not belong to this screen's setup.
  LayoutWidgets widgets = BuildLayoutWidgets(scene, canvas->transform(), layout.ui, actions);
  // Over every other panel; a set bought or equipped there re-skins the board and the slots at once.
  BuildShopPanel(scene, canvas->transform(), ShowEquippedSetOnCubes);
  // Listed under a name like the widgets of the layout, because WireLeaderboards and
  // BuildBoardScene look the canvas up by it.
  widgets.Add("Canvas", canvas);
  return widgets;
}

template <class T>
Ref<T> Widget(const LayoutWidgets& widgets, const char* name) {
  // For widgets the screen counts on. Those a layout may leave out are fetched with Object or Find
  // instead and tested for null at the place of use.
  return widgets.Required<T>(name, "The rating game screen");
}

Ref<GameObject> WidgetObject(const LayoutWidgets& widgets, const char* name) {
  return widgets.Required(name, "The rating game screen");
}

void WireRuler(HeightRuler& ruler, const LayoutWidgets& widgets) {
  // The slider is added here in code to a plain layout object. Without that object the ruler keeps
  // no slider, and its three texts are still wired below.
  if (GameObject* object = widgets.Object("Ruller")) {
    Slider& slider = object->AddComponent<Slider>();
    slider.direction = SliderDirection::BottomToTop;
    // The ruler shows the height and takes no input, so the player cannot drag it.
    slider.interactable = false;
    // Without a fill object the slider is still made, with no rectangle to stretch.
    if (GameObject* fill = widgets.Object("RullerFill")) slider.fillRect = fill->GetComponent<RectTransform>();
    ruler.ruller = &slider;
  }
  ruler.currentHeightTxt = Widget<Text>(widgets, "RullerHeight");
  ruler.ScorecurrentHeightTxt = Widget<Text>(widgets, "HeightText");
  ruler.NextBuildHeight = Widget<Text>(widgets, "NextBuildHeight");
}

void WireGameOver(GameOverController& gameOver, const LayoutWidgets& widgets) {
  gameOver.PanelGameOver = WidgetObject(widgets, "PanelGameOver");
  gameOver.PlashkaBestScore = WidgetObject(widgets, "PlashkaBestScore");
  gameOver.Score = Widget<Text>(widgets, "ScoreText");
  gameOver.BestScore = Widget<Text>(widgets, "BestScoreText");
  gameOver.Coin = Widget<Text>(widgets, "CoinsWonText");
  gameOver.DoubleCoinRewardBtn = Widget<Button>(widgets, "DoubleCoinRewardBtn");
  gameOver.DoubleCoinLabel = Widget<Text>(widgets, "DoubleLabel");
  // The game-over panel writes this label itself, the amount included: the scene's localization only sets its font.
  if (GameObject* label = widgets.Object("DoubleLabel"))
    if (auto* localized = label->GetComponent<LocalizedText>()) localized->isFont = true;
  gameOver.ContinueForRewardBtn = Widget<Button>(widgets, "ContinueForRewardBtn");
  gameOver.PreGameOverPanel = WidgetObject(widgets, "PreGameOverPanel");
  gameOver.PreGameOverPanelTimerTxt = Widget<Text>(widgets, "PreGameOverTimer");
}

void WireSpawner(FigureSpawner& spawner, const RatingGameWorld& world, const BoardLayout& layout,
                 const LayoutWidgets& widgets, float grid) {
  // The slots keep the order of the layout, so the index of a parent here is the index of its slot
  // there.
  for (GameObject* slot : world.slots) spawner.parentFigure.emplace_back(slot);
  // The look must be complete before MakePoolEntries receives it below. WireTutorial also passes
  // it on for the tutorial's figures, so both kinds get the same layer and cell size.
  spawner.figureLook.layer = kFigureLayer;
  spawner.figureLook.cellSize = grid;
  const FigureCatalogue catalogue = LoadFigureCatalogue();
  // The pool is found inside the local catalogue and used only while that is alive. For an unknown
  // pool name a warning is logged, spawner.figure stays as it was, and the rest of the wiring goes
  // on.
  if (const FigurePool* pool = catalogue.FindPool(layout.pool))
    spawner.figure = MakePoolEntries(catalogue, pool->figure, spawner.figureLook);
  else
    Debug::LogWarning("No figure pool " + layout.pool);
  spawner.PanelEndTutorial = WidgetObject(widgets, "PanelEndTutorial");
  spawner.TutorialText = Widget<Text>(widgets, "TutorialText");
  spawner.TextTutorial_1 = WidgetObject(widgets, "TextTutorial_1");
  spawner.TextTutorial_2 = WidgetObject(widgets, "TextTutorial_2");
  spawner.TextTutorial_3 = WidgetObject(widgets, "TextTutorial_3");
}

void LocalizeWidget(const LayoutWidgets& widgets, const char* name, const std::string& key) {
  // An empty key, or a widget without a LocalizedText, leaves the text of the layout in place.
  if (auto* text = widgets.Find<LocalizedText>(name); text && !key.empty()) text->key = key;
}

// The missions, the board patterns and the hint texts of this board size; the end panel and the skip control say
// what the script says.
void WireTutorial(Board& board, FigureSpawner& spawner, const LayoutWidgets& widgets) {
  const TutorialScript script = LoadTutorialScript();
  // Needs board.countBlock from WireBoard and spawner.figureLook from WireSpawner, so it runs
  // after both. When it fails, the warning names the board size and the two texts below are set
  // all the same.
  if (!ApplyTutorialScript(script, LoadFigureCatalogue(), spawner.figureLook, board, spawner))
    Debug::LogWarning("No tutorial for a board of " + std::to_string(board.countBlock));
  LocalizeWidget(widgets, "EndTutorialText", script.doneText);
  LocalizeWidget(widgets, "SkipTutorialLabel", script.skipText);
}

void WireBoard(Board& board, const RatingGameWorld& world, const WorldLayout& look,
               const BoardLayout& layout, const LayoutWidgets& widgets) {
  board.grid = look.grid;
  board.countBlock = layout.countBlock;
  board.HeightBlock = look.HeightBlock;
  // A starting value: BuildBoardScene replaces it with its own argument right after this function.
  board.isRatingGame = true;
  board.mask = LayerMask::FromLayers({kBoardLayer});
  // The axe looks down at the cubes and the board surface, so over an empty cell its marker lies on the board.
  board.maskDestroyer = LayerMask::FromLayers({kFigureLayer, kBoardLayer});
  // These are templates and not objects of the scene, so nothing of the markers, the hand or the
  // cubes is visible until one of them is called.
  board.prefabOK = world.marker;
  board.prefabFail = world.blockedMarker;
  board.tutorialHand = world.tutorialHand;
  board.invisibleHelperCube = world.helper;
  board.prefabLoad = world.oneCube;
  board.spawnerParent = world.spawnerParent;
  board.floorBlock = world.floorBox;
  // The surface itself comes first, then its cells. A board of 9 by 9 gives 1 + 81 = 82 pieces.
  for (GameObject* piece : world.surfacePieces) board.surfacePieces.emplace_back(piece);
  board.modelCube = Mesh::Find("Cube");
  board.modelCubeLine = Mesh::Find("CubeLine");
  const BoardMaterials& materials = GameBoardMaterials();
  // The material of the game's own set wins; the plain colour stands in when the set has none. The
  // floor below follows the same rule.
  board.fullLineMaterial = materials.fullLine ? materials.fullLine : SceneMaterial("FullLine", Color(1, 0.94f, 0.76f, 1));
  board.FloorMaterial = materials.floor ? materials.floor : SceneMaterial("FloorCube", Color(0.85f, 0.76f, 0.65f, 1));
  // A panel missing from the layout is left out of the list, so neither list receives a null from
  // here.
  if (GameObject* shown = widgets.Object("GameScreen")) board.DisableTutorialGameObjects.emplace_back(shown);
  if (GameObject* shown = widgets.Object("TutorialScreen")) board.EnableTutorialGameObjects.emplace_back(shown);
}

// The rank line, the leaderboard panel shown at game over and the nickname panel inside it, over the game screen.
void WireLeaderboards(Scene& scene, const Controllers& c, const LayoutWidgets& widgets) {
  // The level scenes leave here, since MakeControllers gives them neither component.
  if (!c.leaderboard || !c.nickname) return;
  GameObject* canvas = widgets.Object("Canvas");
  if (!canvas) return Debug::LogWarning("The rating game screen has no canvas for its leaderboard");
  // Built after the layout's panels and the shop, so what it adds to the canvas starts out above
  // them.
  const LeaderboardPieces pieces = BuildLeaderboardPanel(scene, canvas->transform(), *c.leaderboard, *c.nickname);
  c.gameOver->youRankText = pieces.youRank;
  // The rank line is read with the game-over card; every panel drawn after that card (the tutorial's end, the pause,
  // the shop, the leaderboard) covers it like everything else beneath it.
  GameObject* rank = pieces.youRank.get();
  GameObject* gameOver = widgets.Object("PanelGameOver");
  // Sibling indices compare only children of one parent, so the rank line is moved just when it
  // hangs directly on the canvas. With the card at index 4 and the rank line at 12, the line goes
  // to 5, and the panels from 5 to 11 move up one and cover it.
  if (rank && gameOver && &rank->transform().parent()->gameObject() == canvas)
    rank->transform().SetSiblingIndex(gameOver->transform().GetSiblingIndex() + 1);
}

}  // namespace

BoardScene BuildBoardScene(Scene& scene, const RatingGameLayout& layout, const BoardLayout& board, bool isRatingGame,
                           const WidgetActions& extraActions) {
  // Comes first because the board component is added to the surface object made here, and because
  // it registers the meshes that WireBoard looks up by name.
  const RatingGameWorld world = BuildRatingGameWorld(scene, layout.world, board);
  Controllers c = MakeControllers(scene, *world.board, board, isRatingGame);
  const PowerUpControllers powerUps = MakePowerUpControllers(scene);
  WidgetActions actions = ActionsOf(c);
  AddPowerUpActions(powerUps, actions);
  // Added last and by assignment, so an extra action replaces a standard one of the same name. A
  // scene can change what "Restart" does this way.
  for (const auto& [name, action] : extraActions) actions[name] = action;
  const LayoutWidgets widgets = MakeScreen(scene, layout, actions);

  WireBoard(*c.board, world, layout.world, board, widgets);
  // Must follow WireBoard, which has just set the flag to true; a level scene passes false.
  c.board->isRatingGame = isRatingGame;
  ConnectBoard(*c.board);
  ConnectSounds(*c.spawner);
  ConnectSounds(*c.input);
  // The lookup cannot come back empty, since MakeControllers has put AutoBuild on this same
  // object.
  world.board->GetComponent<AutoBuild>()->floorObject = c.board;
  world.board->GetComponent<AutoBuild>()->preffabCube = world.oneCube;
  c.input->board = c.board;
  // A finger may hit the cubes of a figure or the box of its slot, so a near miss beside a small
  // figure still finds the slot.
  c.input->layer = LayerMask::FromLayers({kFigureLayer, kSpawnLayer});
  c.input->is7X7 = board.countBlock == 7;
  c.input->fingerLift = board.camera.fingerLift;
  // Before WireTutorial, which takes the figure look filled in here.
  WireSpawner(*c.spawner, world, board, widgets, layout.world.grid);
  WireTutorial(*c.board, *c.spawner, widgets);
  WireRuler(*c.ruler, widgets);
  WireGameOver(*c.gameOver, widgets);
  WirePowerUps(scene, powerUps, *c.board, widgets, layout.world);
  WireLeaderboards(scene, c, widgets);
  c.pause->PanelPause = WidgetObject(widgets, "PanelPause");
  c.coins->countCoin = Widget<Text>(widgets, "CoinText");
  c.coins->GetCountCoin = true;
  // Added at the end because it refers to an icon that exists only once the screen is built.
  auto& rewards = c.object->AddComponent<RewardEffects>();
  rewards.coinIcon = Widget<RectTransform>(widgets, "CoinIcon");
  rewards.look.lineSpark = layout.world.lineSparkColour;
  rewards.look.floorSpark = layout.world.floorSparkColour;
  // The widgets and the world are copied into the result, so the caller can go on wiring with them
  // after the locals here are gone. The canvas is null if the name is not listed.
  return {c.object, c.board, c.pause, c.ruler, widgets.Object("Canvas"), widgets, world};
}

namespace {

void BuildRatingScene(Scene& scene, const char* name) {
  const RatingGameLayout layout = LoadRatingGameLayout();
  // The scene's name is the key of its board in the layout, so the names passed below must match
  // the keys in the data.
  auto found = layout.boards.find(name);
  // A name the layout does not know gives a default board and not an empty scene; the build goes
  // on without a message from here.
  const BoardLayout board = found != layout.boards.end() ? found->second : BoardLayout{};
  const BoardScene made = BuildBoardScene(scene, layout, board, /*isRatingGame=*/true, {});
  // The rating games keep their ruler through a pause: the panel neither hides nor shows it.
  auto& screen = scene.CreateObject("RatingGameScreen")->AddComponent<RatingGameScreen>();
  // Reuses the widgets returned by BuildBoardScene, so the text must be part of the shared layout.
  screen.BestHeightText = Widget<Text>(made.widgets, "BestHeightText");
  screen.firstGoalMetres = layout.firstGoalMetres;
}

}  // namespace

void BuildRatingGame(Scene& scene) { BuildRatingScene(scene, "RatingGame"); }
void BuildRatingGame7x7(Scene& scene) { BuildRatingScene(scene, "RatingGame7x7"); }

}  // namespace sky
