/*
 * Holds the board's set-up, its cell geometry and the rebuilding of prebuilt floors. Awake
 * measures the surface and creates empty rules and state from it; Start then picks the tutorial, a
 * prebuilt level or a saved game, and announces the start last. World points become cells through
 * CellOf and cells become points through CellCentres, while state_ alone answers which cells are
 * taken. Rebuilds run between BeginRebuild and EndRebuild, which hold back coins and the lose
 * test.
 */
#include "board/Board.h"

#include <cmath>
#include <string>
#include <utility>

#include "board/AutoBuild.h"
#include "persistence/AutoSave.h"
#include "persistence/GameStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace sky {

// With halfSize 4.5, grid 1 and the centre at 0, a point at 0.3 gives 4.3 and so column 4. The
// result is not clamped: a point at -5 gives -1, so callers test it with IsOnBoard.
int CellIndexOf(float halfSize, float worldCoordinate, float boardCentre, float grid) {
  const float sum = halfSize + (worldCoordinate - boardCentre) - grid * 0.5f;
  const double cells = Mathf::RoundToEven(static_cast<double>(sum)) / static_cast<double>(grid);
  return static_cast<int>(Mathf::RoundToEven(cells));
}

void Board::Awake() {
  Instance = this;
  const float side = static_cast<float>(countBlock);
  transform().SetLocalScale(Vector3(side, 10, side));
  // The bounds are in world space, so they are read after the scale is set; FillTables then counts
  // cells from them.
  if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->mesh()) placementBounds = renderer->bounds();
  FillTables();
  ChooseTutorialMode();
  // A board scene that gives way to the main menu saves its game while it still stands.
  sceneUnloading_ = Engine::Current().sceneUnloading.Subscribe([this] {
    if (Engine::Current().loadingSceneName() == AutoSave::kMainScene) Save();
  });
}

void Board::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void Board::OnApplicationQuit() { Save(); }

void Board::FillTables() {
  const auto columns = static_cast<std::size_t>(std::ceil(placementBounds.size.x / grid));
  const auto rows = static_cast<std::size_t>(std::ceil(placementBounds.size.z / grid));
  if (columns != static_cast<std::size_t>(countBlock) || rows != static_cast<std::size_t>(countBlock))
    Debug::LogError("Board surface of " + std::to_string(columns) + " by " + std::to_string(rows) +
                    " cells does not match countBlock " + std::to_string(countBlock));
  if (countBlock < 1 || countBlock > core::kMaxSide) {
    Debug::LogError("A board has 1 to " + std::to_string(core::kMaxSide) + " cells a side, not " +
                    std::to_string(countBlock));
    return;
  }
  rules_ = core::BoardRules(countBlock, {}, {});
  state_ = core::BoardState{};
}

Board::CellTable Board::takenTable() const {
  const auto side = static_cast<std::size_t>(rules_.side());
  CellTable table(side, std::vector<int>(side, 0));
  state_.cells.taken.ForEach([&](int cell) {
    // Cells are numbered row by row: on a side of 9, cell 22 is column 4, row 2.
    table[static_cast<std::size_t>(cell % rules_.side())][static_cast<std::size_t>(cell / rules_.side())] = 1;
  });
  return table;
}

std::vector<CellKey> Board::takenCells() const {
  std::vector<CellKey> cells;
  for (int column = 0; column < rules_.side(); ++column)
    for (int row = 0; row < rules_.side(); ++row)
      if (state_.cells.taken.test(rules_.IndexOf(column, row)))
        cells.push_back({static_cast<float>(column), static_cast<float>(row)});
  return cells;
}

bool Board::TakeTopCubeOf(int cell) {
  const IntPair at = CellOfIndex(cell);
  return core::TakeTopCube(rules_, state_, at.x, at.y);
}

bool Board::isCovered(int column, int row) const {
  return IsOnBoard(column, row) && state_.cells.covered.test(rules_.IndexOf(column, row));
}

int Board::CellIndex(const CellKey& cell) const {
  const int column = static_cast<int>(cell.x), row = static_cast<int>(cell.y);
  // The cast drops fractions, so comparing back rejects a key such as 2.5 instead of taking it for
  // column 2.
  if (static_cast<float>(column) != cell.x || static_cast<float>(row) != cell.y || !IsOnBoard(column, row)) return -1;
  return rules_.IndexOf(column, row);
}

void Board::ChooseTutorialMode() {
  const bool firstBuildingOpened = GameStore::GetBool("OpenBuildID_1LevelID_1");
  const bool tutorialDone = GameStore::GetBool("isTutorial");
  isTutorial = !firstBuildingOpened && !tutorialDone;
  for (const Ref<GameObject>& o : DisableTutorialGameObjects)
    if (o) o->SetActive(!isTutorial);
  for (const Ref<GameObject>& o : EnableTutorialGameObjects)
    if (o) o->SetActive(isTutorial);
}

void Board::Start() {
  AutoSave* save = AutoSave::Instance.get();
  if (save) save->floorObject = this;
  // A prebuilt level wins over a save. The request to load is cleared below whichever branch ran,
  // so it serves one start only.
  if (!isTutorial) {
    if (prebuiltLevel)
      OpenLevel(prebuiltLevel->floors, prebuiltLevel->rotation);
    else if (save && save->isLoadSave)
      Load();
  }
  if (save) save->isLoadSave = false;
  events.started.Invoke();
}

void Board::LateUpdate() {
  if (const Camera* camera = Camera::main.get()) enclosedCubes_.Update(*this, camera->transform().position());
}

IntPair Board::CellOf(Vector3 worldPoint) const {
  const Vector3 half = placementBounds.size / 2.f;
  const Vector3 b = transform().position();
  return {CellIndexOf(half.x, worldPoint.x, b.x, grid), CellIndexOf(half.z, worldPoint.z, b.z, grid)};
}

Vector3 Board::CellCentre(int column, int row) const {
  return CellCentres{*this}.Of(column, row);
}

Board::CellCentres::CellCentres(const Board& board)
    : half(board.placementBounds.size / 2.f), centre(board.transform().position()), grid(board.grid) {}

Vector3 Board::CellCentres::Of(int column, int row) const {
  // The inverse of CellIndexOf: with grid 1, half 4.5 and the centre at 0, column 4 lies at 4 -
  // 4.5 + 0.5 = 0.
  return {grid * static_cast<float>(column) - half.x + centre.x + grid * 0.5f, 0,
          grid * static_cast<float>(row) - half.z + centre.z + grid * 0.5f};
}

bool Board::IsOnBoard(int column, int row) const {
  return column >= 0 && row >= 0 && column < rules_.side() && row < rules_.side();
}

// The bits left over are the free cells; a single one keeps the floor open.
bool Board::isCurrentFloorFull() const { return (rules_.allCells() & ~state_.cells.taken).none(); }

// A figure's ray counts only when the first thing it hits is the board's own collider, while the
// axe accepts whatever maskDestroyer lets it hit. On a miss point becomes zero and gm keeps its
// old value, so callers must go by the result.
bool Board::getTargetLocation(Vector3& point, Ref<GameObject>& gm, bool isAxe) {
  RaycastHit hit;
  if (isAxe) {
    if (Physics::Raycast(point, Vec3::down, hit, Physics::Infinity, maskDestroyer) && hit.collider) {
      point = hit.point;
      gm = &hit.collider->gameObject();
      return true;
    }
  } else if (Physics::Raycast(point, Vec3::down, hit, Physics::Infinity, mask) &&
             hit.collider == GetComponent<Collider>()) {
    point = hit.point;
    gm = nullptr;
    return true;
  }
  point = Vec3::zero;
  return false;
}

void Board::AddCoins(int count) {
  // Rebuilt lines were paid for when first played, so neither the total nor the listeners hear of
  // them again.
  if (isRebuildingBoard || isTutorial) return;
  state_.coins += count;
  events.coinsEarned.Invoke(count);
}

std::shared_ptr<Material> Board::EquippedMaterial(int idMaterial) const {
  return equippedMaterial ? equippedMaterial(idMaterial) : nullptr;
}

Cube* Board::CurrentFloorCubeAt(int column, int row) const {
  const CellKey cell{static_cast<float>(column), static_cast<float>(row)};
  // Entries whose cube has been destroyed are skipped, and null means that no standing cube has
  // this cell.
  for (const PlacedCube& f : firstFloor)
    if (Cube* c = f.cube.get(); c && c->indexPos == cell) return c;
  return nullptr;
}

void Board::ClearMarkers(std::vector<Ref<GameObject>>& markers) {
  for (const Ref<GameObject>& m : markers)
    if (m) Destroy(m.get());
  markers.clear();
}

void Board::OpenLevel(int floors, float rotation) {
  if (isRatingGame || isTutorial) return;
  Debug::Log("OpenLevel");
  // From here until EndRebuild a lose test is only noted, so the half-built floors are never
  // judged.
  BeginRebuild();
  for (int i = 0; i < floors; ++i)
    if (AutoBuild* build = AutoBuild::Instance.get()) build->BuildFloor(countBlock == 9);
  if (floors > 0) events.mapTurnRestored.Invoke(Euler(rotation, 0, 0));
  CheckFloorInUp();
  EndRebuild();
}

void Board::BeginRebuild() { isRebuildingBoard = true; }

void Board::EndRebuild() {
  isRebuildingBoard = false;
  // The rebuild flag is already down, or the test would be held back again. The exchange clears
  // the note, so several tests asked for during one rebuild run as one.
  if (std::exchange(loseTestHeldBack_, false)) DetectLose();
}

}  // namespace sky
