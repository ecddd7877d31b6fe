#include "app/FigureScenarioCommands.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "board/FigureBuilder.h"
#include "board/FigureCatalogue.h"
#include "board/FigureListing.h"
#include "board/Figured.h"
#include "board/InputController.h"
#include "board/floorObjectPlacement.h"
#include "board/spawnFigure.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace sky {
namespace {

// Moves between the press and the release, so the figure is carried as a finger would carry it.
constexpr int kDragMoves = 4;
// A camera that does not look down at the board cannot carry a figure over it.
constexpr float kLookingDown = 1e-3f;

spawnFigure& TheSpawner() {
  spawnFigure* spawner = spawnFigure::Instance.get();
  if (!spawner) throw ScenarioError("no figure spawner in this scene");
  return *spawner;
}

// The slot of an offered figure, or nothing when it sits in none.
std::optional<int> SlotOf(const spawnFigure& spawner, const GameObject& figure) {
  for (std::size_t slot = 0; slot < spawner.parentFigure.size(); ++slot)
    if (const GameObject* s = spawner.parentFigure[slot].get(); s && figure.transform().parent() == &s->transform())
      return static_cast<int>(slot);
  return std::nullopt;
}

Figured* OfferedIn(const spawnFigure& spawner, int slot) {
  for (const Ref<GameObject>& offered : spawner.Spawnfigures)
    if (offered && SlotOf(spawner, *offered) == slot) return offered->GetComponent<Figured>();
  return nullptr;
}

Json::Value CubeCells(const Figured& figure) {
  Json::Value cubes = Json::Value::array();
  for (const Ref<Cube>& cube : figure.Cubes)
    if (cube) cubes.push_back({cube->positionForDetectedLose.x, cube->positionForDetectedLose.y});
  return cubes;
}

std::optional<Json::Value> OfferedMember() {
  const spawnFigure* spawner = spawnFigure::Instance.get();
  if (!spawner) return std::nullopt;
  Json::Value offered = Json::Value::array();
  for (int slot = 0; slot < static_cast<int>(spawner->parentFigure.size()); ++slot)
    if (const Figured* figure = OfferedIn(*spawner, slot))
      offered.push_back({{"slot", slot}, {"kind", figure->gameObject().name}, {"cubes", CubeCells(*figure)}});
  return offered;
}

bool OnScreen(Vector3 screen) {
  return screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(Screen::width()) &&
         screen.y < static_cast<float>(Screen::height());
}

// The screen point at which the held figure's first cube is carried over the cell: its place kept within the drag
// limits (at the board's edge a cube is over its cell without standing on the centre), then the pointer's world point
// at the figure's start depth that gives that place. Nothing when the cube cannot be carried over the cell.
std::optional<Vector3> ReleasePointFor(const Camera& camera, const InputController& input, const Figured& held,
                                       floorObjectPlacement& board, int column, int row) {
  const Vector3 firstCube = held.Cubes.front()->transform().position() - held.transform().position();
  const Vector3 centre = board.CellCentre(column, row);
  const Vector2 place = InputController::ClampToDragLimits({centre.x - firstCube.x, centre.z - firstCube.z},
                                                           held.offset, input.boardIs7X7());
  const IntPair reached = board.CellOf(Vector3(place.x + firstCube.x, 0, place.y + firstCube.z));
  if (reached.x != column || reached.y != row) return std::nullopt;
  const Vector3 wanted = Vector3(place.x, 0, place.y - InputController::kAheadOfPointer) - input.offset;
  const Vector3 eye = camera.transform().position();
  const Vector3 ahead = camera.transform().forward();
  if (std::abs(ahead.y) < kLookingDown) return std::nullopt;
  const float depth = input.heldScreenPoint().z;
  const float y = eye.y + (depth - ahead.x * (wanted.x - eye.x) - ahead.z * (wanted.z - eye.z)) / ahead.y;
  const Vector3 screen = camera.WorldToScreenPoint(Vector3(wanted.x, y, wanted.z));
  if (!OnScreen(screen)) return std::nullopt;
  return screen;
}

// Picks up the figure of a slot and carries it over a cell; `drop` releases it there (a drag), otherwise it stays held.
void Carry(ScenarioRunner& runner, const ScenarioArgs& a, bool drop) {
  runner.RequireStarted(drop ? "drag" : "hold");
  const int slot = ScenarioInteger(a[0], "slot");
  const int column = ScenarioInteger(a[1], "column");
  const int row = ScenarioInteger(a[2], "row");
  spawnFigure& spawner = TheSpawner();
  floorObjectPlacement* board = floorObjectPlacement::Instance.get();
  InputController* input = InputController::Instance.get();
  const Camera* camera = Camera::main.get();
  if (!board || !input || !camera) throw ScenarioError("drag needs a board, its input controller and a camera");
  if (InputController::SelectedFigured) throw ScenarioError("a figure is already held");
  Figured* figure = OfferedIn(spawner, slot);
  if (!figure || figure->Cubes.empty() || !figure->Cubes.front())
    throw ScenarioError("slot " + a[0] + " offers no figure");
  const Vector3 pressAt = camera->WorldToScreenPoint(figure->Cubes.front()->transform().position());
  if (!OnScreen(pressAt)) throw ScenarioError("the figure of slot " + a[0] + " is not on the screen");

  HeadlessRunner& headless = runner.headless();
  headless.Pointer(PointerEvent::Type::Press, Vector2(pressAt));
  if (InputController::SelectedFigured.get() != figure)
    throw ScenarioError("the press on slot " + a[0] + " did not pick up its figure");
  const std::optional<Vector3> releaseAt = ReleasePointFor(*camera, *input, *figure, *board, column, row);
  if (!releaseAt) {
    headless.Pointer(PointerEvent::Type::Release, Vector2(pressAt));  // back to its slot
    throw ScenarioError("cell " + a[1] + " " + a[2] + " is out of the reach of the figure of slot " + a[0]);
  }
  for (int move = 1; move <= kDragMoves; ++move) {
    const float t = static_cast<float>(move) / static_cast<float>(kDragMoves);
    headless.Pointer(PointerEvent::Type::Move, glm::mix(Vector2(pressAt), Vector2(*releaseAt), t));
  }
  if (drop) headless.Pointer(PointerEvent::Type::Release, Vector2(*releaseAt));
}

void Offer(ScenarioRunner& runner, const ScenarioArgs& kinds) {
  runner.RequireStarted("offer");
  spawnFigure& spawner = TheSpawner();
  if (InputController::SelectedFigured) throw ScenarioError("a figure is held");
  if (kinds.size() > spawner.parentFigure.size())
    throw ScenarioError("the scene has " + std::to_string(spawner.parentFigure.size()) + " slots");
  const FigureCatalogue catalogue = LoadFigureCatalogue();
  std::vector<Template> figures;
  for (const std::string& name : kinds) {
    const FigureKind* kind = catalogue.FindKind(name);
    if (!kind) throw ScenarioError("unknown figure kind: " + ReadableEcho(name));
    figures.push_back(MakeFigureTemplate(*kind, spawner.figureLook));
  }
  spawner.Offer(figures);
}

void ListFigures(ScenarioRunner& runner) {
  runner.RequireStarted("figures");
  const spawnFigure& spawner = TheSpawner();
  const FigureCatalogue catalogue = LoadFigureCatalogue();
  std::vector<FigurePoolEntry> entries;
  for (const FigureForSpawn& entry : spawner.figure)
    if (const FigureKind* kind = catalogue.FindKind(entry.kind))
      entries.push_back({static_cast<std::size_t>(kind - catalogue.kinds.data()), entry.Range});
  runner.PrintLine(FigurePoolListing(catalogue, entries));
}

}  // namespace

void AddFigureScenarioCommands(ScenarioRunner& runner) {
  runner.commands().Register(
      {"drag", "drag SLOT COL ROW", 3, 3, [&runner](const ScenarioArgs& a) { Carry(runner, a, true); }});
  runner.commands().Register(
      {"hold", "hold SLOT COL ROW", 3, 3, [&runner](const ScenarioArgs& a) { Carry(runner, a, false); }});
  runner.commands().Register(
      {"offer", "offer KIND KIND KIND", 3, 3, [&runner](const ScenarioArgs& a) { Offer(runner, a); }});
  runner.commands().Register({"figures", "figures", 0, 0, [&runner](const ScenarioArgs&) { ListFigures(runner); }});
  runner.dump().Register("offered", [] { return OfferedMember(); });
}

}  // namespace sky
