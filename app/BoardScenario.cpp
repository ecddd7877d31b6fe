/*
 * Gives scenario scripts a view of the board and a way to lay single cubes on it. The view is a
 * JSON member built afresh by BoardMember whenever the dump calls the registered function, and the
 * command plants through Board::AutoPlant. Both fetch Board::Instance when they run, not when they
 * are registered, so registration may come before a scene with a board exists and keeps working
 * when the scene changes.
 */
#include "app/BoardScenario.h"

#include <optional>
#include <string>

#include "app/ScenarioRunner.h"
#include "board/Board.h"
#include "economy/MaterialLoader.h"
#include "platform/core/GameObject.h"
#include "platform/json/Json.h"
#include "platform/render/MeshRenderer.h"

namespace sky {
namespace {

Json::Value CellOf(const CellKey& key) {
  return Json::Value::array({static_cast<int>(key.x), static_cast<int>(key.y)});
}

// Whether the renderer would draw the object this frame (a cube the camera cannot see is not drawn).
bool Drawn(const GameObject* object) {
  // A missing object, or one without a MeshRenderer, counts as not drawn and is no error.
  const MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
  return renderer && renderer->isVisible();
}

// Entries whose cube is gone are skipped, so the array can be shorter than the floor and its
// indexes are no cell numbers; use "cell" for that. "active" is taken from the cube's own object,
// "drawn" from the entry's objectCube, so the two can differ.
Json::Value FloorCubes(const std::vector<PlacedCube>& floor) {
  Json::Value cubes = Json::Value::array();
  for (const PlacedCube& f : floor) {
    const Cube* cube = f.cube.get();
    if (!cube) continue;
    cubes.push_back({{"cell", CellOf(cube->indexPos)},
                     {"isFullLine", cube->isFullLine},
                     {"isUp", cube->isUp},
                     {"IdMaterial", cube->IdMaterial},
                     {"active", cube->gameObject().activeInHierarchy()},
                     {"drawn", Drawn(f.objectCube.get())}});
  }
  return cubes;
}

// One string per row z, one character per column x: "1" taken, "0" free.
Json::Value UsedSpaceRows(const Board::CellTable& table) {
  // The table is stored column first, so the loops turn it round. Columns {1,0}, {0,0} and {1,1}
  // give the rows "101" and "001". The first column sets the number of rows, and a shorter column
  // reads as free where it has ended.
  Json::Value rows = Json::Value::array();
  const std::size_t rowCount = table.empty() ? 0 : table.front().size();
  for (std::size_t z = 0; z < rowCount; ++z) {
    std::string row;
    for (const auto& column : table) row += z < column.size() && column[z] != 0 ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

std::optional<Json::Value> BoardMember() {
  const Board* board = Board::Instance.get();
  if (!board) return std::nullopt;
  Json::Value dict = Json::Value::array();
  for (const CellKey& key : board->takenCells()) dict.push_back(CellOf(key));
  Json::Value helpers = Json::Value::array();
  for (const HelperCube& h : board->Helpers) helpers.push_back(CellOf(h.pos));
  Json::Value member;
  member["countBlock"] = board->countBlock;
  member["CountFloor"] = board->floorCount();
  member["usedSpace"] = UsedSpaceRows(board->takenTable());
  member["firsFloor"] = FloorCubes(board->firstFloor);
  member["secondFloor"] = FloorCubes(board->secondFloor);
  member["floorBelow"] = FloorCubes(board->deletedFloor);
  int surfaceDrawn = 0;
  // Surface pieces are reported as a count of those drawn, without their cells.
  for (const Ref<GameObject>& piece : board->surfacePieces) surfaceDrawn += Drawn(piece.get()) ? 1 : 0;
  member["surfacePiecesDrawn"] = surfaceDrawn;
  member["dict"] = std::move(dict);
  member["helpers"] = std::move(helpers);
  member["isGameOver"] = board->isGameOver;
  member["isTutorial"] = board->isTutorial;
  return member;
}

void AutoPlantCommand(ScenarioRunner& runner, const ScenarioArgs& a) {
  runner.RequireStarted("autoplant");
  Board* board = Board::Instance.get();
  if (!board) throw ScenarioError("autoplant: this scene has no board");
  const int column = ScenarioInteger(a[0], "column");
  const int row = ScenarioInteger(a[1], "row");
  // Refused here, before any cube is made, so that the script gets a message naming the cell and
  // the board's size.
  if (!board->IsOnBoard(column, row))
    throw ScenarioError("autoplant: cell " + a[0] + " " + a[1] + " is not on the " +
                        std::to_string(board->countBlock) + " by " + std::to_string(board->countBlock) + " board");
  // Stays empty when the script names no material; AutoPlant then receives a null material and an
  // empty number. When one is named, it receives both the loaded material and its number, which
  // have to agree.
  std::optional<int> material;
  if (a.size() == 3) material = ScenarioInteger(a[2], "material");
  // Dropped from above the board, so the board's downward ray finds the cell.
  const Vector3 centre = board->CellCentre(column, row);
  // The start height follows the stack: with a next floor height of 2 the cube starts at 7, so the
  // drop begins above the floors already laid.
  const Vector3 above(centre.x, board->NextFloorHeight() + 5, centre.z);
  board->AutoPlant(above, board->prefabLoad, material ? MaterialLoader::EquippedMaterial(*material) : nullptr, false,
                   material);
  board->CheckFloorInUp();
}

}  // namespace

// The function captures nothing, so it depends on no runner and stays valid for as long as the
// dump keeps it.
void AddBoardDumpMember(ScenarioDump& dump) { dump.Register("board", [] { return BoardMember(); }); }

void AddBoardScenario(ScenarioRunner& runner) {
  AddBoardDumpMember(runner.dump());
  // The numbers are the fewest and the most arguments. AutoPlantCommand reads a[0] and a[1]
  // without checking and relies on that minimum. The handler keeps a reference to the runner,
  // which must outlive it.
  runner.commands().Register({"autoplant", "autoplant COL ROW [MATERIAL]", 2, 3,
                              [&runner](const ScenarioArgs& a) { AutoPlantCommand(runner, a); }});
}

}  // namespace sky
