#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardEvents.h"
#include "board/Cube.h"
#include "board/EnclosedCubes.h"
#include "board/PlacedCube.h"
#include "board/HelperCube.h"
#include "board/Tutorial.h"
#include "board/core/BoardRules.h"
#include "board/core/BoardSaveRecord.h"
#include "board/core/BoardState.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/tween/Ease.h"

namespace sky {

class Cube;
class Figure;

// Column of a world coordinate on a board whose surface spans 2 × halfSize around boardCentre: the sum is formed in
// single precision, the roundings (halves to even) and the division by the cell size in double precision.
int CellIndexOf(float halfSize, float worldCoordinate, float boardCentre, float grid);

// The board of a game scene, a view of the rules core: the core's state of both floors is the one model of the cells
// (taken, material, full-line, covered, the floor count); the board asks the core every rule and shows its answers
// with the cubes standing on the cells, the placement previews, the line sweeps and floor completions in their time,
// and the board's modes.
class Board : public Component {
 public:
  using CellTable = std::vector<std::vector<int>>;  // [column][row], 0 free, 1 taken

  static inline Ref<Board> Instance;

  Ref<GameObject> ScoreController;
  Template prefabOK;
  Template WarningOK;
  Template FracturedCube;
  Template prefabFail;  // the ghost of a held figure's cube where the figure fits on neither floor
  float grid = 2;
  LayerMask mask = LayerMask::All;
  LayerMask maskDestroyer = LayerMask::All;
  std::vector<Ref<GameObject>> placementObject;
  Ease ease = Ease::OutQuad;
  // The cube objects standing on the current and the next floor (the view's own objects; which cell is taken is the
  // core's), and those of the floor below, kept until the next floor completes.
  std::vector<PlacedCube> firstFloor;
  std::vector<PlacedCube> secondFloor;
  std::shared_ptr<Material> fullLineMaterial;
  std::shared_ptr<Material> FloorMaterial;
  std::shared_ptr<Mesh> modelCube;
  std::shared_ptr<Mesh> modelCubeLine;
  Ref<GameObject> spawnerParent;
  Template invisibleHelperCube;
  std::vector<HelperCube> Helpers;
  int countBlock = 9;
  float HeightBlock = 1;
  Ref<GameObject> floorBlock;
  // The board surface and what is drawn on it: hidden while the floor box encloses them.
  std::vector<Ref<GameObject>> surfacePieces;
  std::shared_ptr<Material> materialFracture;
  std::vector<Ref<GameObject>> shownTutorialHands;
  bool isTutorial = false;
  std::vector<Tutorial> tutorialSet1;
  std::vector<Tutorial> tutorialSet2;
  std::vector<Tutorial> tutorialSet3;
  Template tutorialHand;
  bool isRatingGame = false;
  Template prefabLoad;
  std::vector<Ref<GameObject>> DisableTutorialGameObjects;
  std::vector<Ref<GameObject>> EnableTutorialGameObjects;
  bool isTwoLevel = false;
  std::vector<PlacedCube> deletedFloor;
  bool isDisableInput = false;
  bool isGameOver = false;
  Bounds placementBounds;  // the board surface in world space; the scene's value is kept when there is no renderer

  // What the board tells; the scene wires its listeners.
  BoardEvents events;
  // Handed in by the scene: the look of a material id in the equipped cube set (none: the template's look).
  std::function<std::shared_ptr<Material>(int)> equippedMaterial;
  // Handed in by the scene: a landmark's prebuilt floors to build at the start instead of resuming a save.
  struct PrebuiltLevel {
    int floors = 0;
    float rotation = 0;  // the map's turn about x, in degrees
  };
  std::optional<PrebuiltLevel> prebuiltLevel;
  // Handed in by the scene: whether a built landmark is being replayed from the map, whose game is not the level's
  // saved one (asked whenever the board would save).
  std::function<bool()> isLevelReplay;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void LateUpdate() override;

  // The model of the cells: the rules core's state of both floors, and the board's rules (its side).
  const core::BoardState& state() const { return state_; }
  const core::BoardRules& rules() const { return rules_; }
  // Completed floors.
  int floorCount() const { return state_.floors; }
  // Read-only views of the core's cells: the current floor's taken cells as a table, and as a list column by column.
  CellTable takenTable() const;
  std::vector<CellKey> takenCells() const;
  // Whether the current floor's cube on the cell carries one of the next floor (or was laid hidden).
  bool isCovered(int column, int row) const;

  // Cells and heights.
  IntPair CellOf(Vector3 worldPoint) const;
  Vector3 CellCentre(int column, int row) const;
  // The centres of the cells (at height 0) for as long as the board stays where it is.
  struct CellCentres {
    explicit CellCentres(const Board& board);
    Vector3 Of(int column, int row) const;
    Vector3 half;
    Vector3 centre;
    float grid;
  };
  float CurrentFloorHeight() const { return HeightBlock * static_cast<float>(floorCount()) - 1.2f; }
  float NextFloorHeight() const { return HeightBlock - 1.2f + HeightBlock * static_cast<float>(floorCount()); }
  bool IsOnBoard(int column, int row) const;
  // Every cell of the current floor is taken: the floor is complete. Decided from the cells, never from the number
  // of cubes, so a floor with a hole is never complete.
  bool isCurrentFloorFull() const;

  // The downward ray from point: true with point on the board (or, for the axe, on whatever it hit, with gm).
  bool getTargetLocation(Vector3& point, Ref<GameObject>& gm, bool isAxe);

  // Placement: the per-frame pass of a held figure and its drop on a release.
  bool CheckItem(std::vector<Vector3>& point, bool isFullFloor, int i);
  void CheckAndPlant(std::vector<Vector3>& point, bool isAxe);
  // The axe over the board: marks the cube under it and, on the release, strikes that cube out.
  void AxePick(std::vector<Vector3>& point, Ref<GameObject> gm);

  // Lines and floors.
  void CheckFullLine();
  Routine animFullLine(std::vector<Ref<GameObject>> line);
  void LoadBuildOrLoadSave(const std::vector<Ref<GameObject>>& line);
  Routine CheckFloor();
  // The current floor's cubes show the core's covered marks.
  void CheckFloorInUp();

  // Puts a cube object on its cell (cube.indexPos): on the current floor when the cell is free, else on top of the cube
  // there; the core takes the cell and the cube joins the view. No coins, no line search. A hidden cube covers its
  // cell, so nothing can go on top of it.
  void StandCube(Cube& cube, bool hidden = false);
  // The cube's line is complete: the core marks its cell full-line and the cube carries the mark.
  void MarkFullLine(Cube& cube);
  // The completed floors of a board put together by hand (a position to test).
  void SetFloorCount(int floors) { state_.floors = floors; }

  // Direct planting and helper cubes. idMaterial, when given, becomes the laid cube's material id.
  void AutoPlant(Vector3 point, const Template& preffab, std::shared_ptr<Material> mt, bool isInvisible,
                 std::optional<int> idMaterial = std::nullopt);
  // The same on a cell of the board.
  void PlantAt(IntPair cell, const Template& preffab, std::shared_ptr<Material> mt, bool isInvisible,
               std::optional<int> idMaterial = std::nullopt);
  void CheckPlantSecondFloorObject();

  // Rebuilding a level's prebuilt floors or a saved board.
  void OpenLevel(int floors, float rotation);
  void Load();
  void BeginRebuild();
  void EndRebuild();  // runs the lose test held back during the rebuild
  // Writes the board to its scene's save file (not in the tutorial, not once lost, never over a taller saved board).
  void Save();
  bool isRebuilding() const { return isRebuildingBoard; }
  // The board was rebuilt from a saved game to resume (not a fresh board, not a landmark's prebuilt floors).
  bool isResumedGame() const { return resumedGame_; }
  // A built landmark replayed from the map: the level's saved game is not this board's, so nothing is saved.
  bool isReplay() const;
  // The board as its save records it, in cells: settled, as it stands once a floor completion under way has ended.
  core::SavedBoard SettledSave() const;
  // A save file's board in this board's cells (the cubes' positions taken to their cells; a cube off the board is
  // left out).
  core::SavedBoard SavedBoardOf(const JsonSave& record) const;

  // The tutorial: the scripted boards of missions 1 and 3, the step of mission 2, leaving it for a normal game in
  // place, and wiping the board while it is still at its first step.
  void Tutorial_1();
  void Tutorial_2();
  void Tutorial_3();
  void DisableTutorial();
  void ClearedTutorial();

  // Lose test and continue. The lose test waits for a rebuild to end and then runs once; when none of the offered
  // figures fits anywhere on either floor it opens the game over and marks the game lost.
  void DetectLose();
  // Empties the next floor: the full-line cubes under it can carry again; the current floor is unchanged.
  void ContinueReward();
  // Takes one cube off the next floor: the full-line cube under it can carry again; the current floor is unchanged.
  void RemoveNextFloorCube(std::size_t index);

  // No line sweep and no floor completion under way: the board is as a save should record it.
  bool isSettled() const { return runningLineAnimations_ == 0 && !isCheckingFloor; }
  bool isFloorCheckRunning() const { return isCheckingFloor; }
  int countTutorialStep() const { return countTutorial; }
  void SetTutorialStep(int step) { countTutorial = step; }
  int loseTestsRun() const { return loseTestsRun_; }
  const std::vector<Ref<GameObject>>& nextFloorMarkers() const { return placementObjectNextFloor; }
  const std::vector<Ref<GameObject>>& blockedMarkers() const { return placementBlocked; }
  // The board's cubes hidden from the camera this frame.
  const std::vector<Ref<GameObject>>& hiddenCubes() const { return enclosedCubes_.hidden(); }

 private:
  struct LineSweep;
  // A cube the axe found: on which floor and where in that floor's list.
  struct StruckCube {
    enum class On { Nothing, CurrentFloor, NextFloor } on = On::Nothing;
    std::size_t index = 0;
  };

  void ShowAxeMarker(Vector3 point, const Ref<GameObject>& gm);
  StruckCube FindStruckCube(const GameObject* gm) const;
  Vector3 TakeStruckCube(const StruckCube& struck);
  void PlayStrikeAnimation(Vector3 struckAt);

  void ChooseTutorialMode();
  void PrepareTutorialBoard(const std::vector<Tutorial>& set, bool fillUnrecorded);
  void PlantTutorialCell(Vector3 point, const Tutorial* record, bool fillUnrecorded);
  void FillTables();
  void AddCoins(int count);
  std::shared_ptr<Material> EquippedMaterial(int idMaterial) const;
  Cube* CurrentFloorCubeAt(int column, int row) const;
  int CellIndex(const CellKey& cell) const;  // -1 off the board
  IntPair CellOfIndex(int cell) const { return {cell % rules_.side(), cell / rules_.side()}; }
  bool TakeTopCubeOf(int cell);  // the core takes the top cube off the cell, settling nothing
  core::CellBits CellsOf(const std::vector<Cube*>& cubes) const;
  bool NextFloorTest() const;
  bool inTutorialStep(int step) const { return isTutorial && countTutorial == step; }
  void ClearMarkers(std::vector<Ref<GameObject>>& markers);
  void ShowCurrentFloorPreview(const std::vector<Vector3>& point, const std::vector<Cube*>& cubes);
  void ShowBlockedPreview(const std::vector<Vector3>& places);
  void LayOnCurrentFloor(const std::vector<Vector3>& point, int i, Cube& cube);
  void LayOnNextFloor(const std::vector<Vector3>& point, int i, Cube& cube);
  void FinishDrop(Figure& figure);
  std::vector<Ref<GameObject>> CubesOfLine(core::CellBits line, bool onNextFloor) const;
  void GrowFloorBox();
  void SkipCompletedFloors(int count);
  void TurnFloorIntoBlocks();
  core::FloorCells CellsForLoseTest() const;
  void ShiftFloors();
  void RaiseView();
  PlacedCube LayCube(GameObject& figureObject, Cube& cube);

  std::vector<Ref<GameObject>> placementObjectNextFloor;
  std::vector<Ref<GameObject>> placementBlocked;
  std::vector<Ref<GameObject>> areaObject;
  bool mouseClick = false;
  bool isPlantFigure = false;
  bool isRebuildingBoard = false;
  int countTutorial = 0;
  bool isEndAnim = false;
  bool isCheckingFloor = false;

  core::BoardRules rules_{9, {}, {}};
  core::BoardState state_;
  int runningLineAnimations_ = 0;
  bool loseTestHeldBack_ = false;
  int loseTestsRun_ = 0;
  bool resumedGame_ = false;
  Subscription sceneUnloading_;
  EnclosedCubes enclosedCubes_;
};

}  // namespace sky
