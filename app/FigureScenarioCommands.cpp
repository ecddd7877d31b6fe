/*
 * Gives scenario scripts commands to drag or hold an offered figure, to replace the offer and to
 * list the spawner's pool, plus a dump member showing the offer. A drag goes through pointer
 * events on the headless runner, with its points taken from DragPointer, while an offer is handed
 * to the spawner directly. The handlers look up the scene's objects on each call, and report what
 * they cannot do by throwing ScenarioError.
 */
#include "app/FigureScenarioCommands.h"

#include <optional>
#include <string>
#include <vector>

#include "app/DragPointer.h"
#include "app/ScenarioRunner.h"
#include "board/FigureBuilder.h"
#include "board/FigureCatalogue.h"
#include "board/FigureListing.h"
#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/json/Json.h"
#include "platform/render/Camera.h"

namespace sky {
namespace {

// Moves between the press and the release, so the figure is carried as a finger would carry it.
constexpr int kDragMoves = 4;

// Throws instead of returning null, so the commands can use the reference unchecked. The dump
// member looks the spawner up itself, because a scene without one is no error there.
FigureSpawner& TheSpawner() {
  FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner) throw ScenarioError("no figure spawner in this scene");
  return *spawner;
}

Json::Value CubeCells(const Figure& figure) {
  Json::Value cubes = Json::Value::array();
  for (const Ref<Cube>& cube : figure.Cubes)
    if (cube) cubes.push_back({cube->positionForDetectedLose.x, cube->positionForDetectedLose.y});
  return cubes;
}

// Empty slots are left out, so each entry carries its slot number: with slots 0 and 2 filled, the
// array has two entries, marked 0 and 2.
std::optional<Json::Value> OfferedMember() {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  if (!spawner) return std::nullopt;
  Json::Value offered = Json::Value::array();
  for (int slot = 0; slot < static_cast<int>(spawner->parentFigure.size()); ++slot)
    if (const Figure* figure = OfferedIn(*spawner, slot))
      offered.push_back({{"slot", slot}, {"kind", figure->gameObject().name}, {"cubes", CubeCells(*figure)}});
  return offered;
}

// Picks up the figure of a slot and carries it over a cell; `drop` releases it there (a drag), otherwise it stays held.
void Carry(ScenarioRunner& runner, const ScenarioArgs& a, bool drop) {
  runner.RequireStarted(drop ? "drag" : "hold");
  const int slot = ScenarioInteger(a[0], "slot");
  const int column = ScenarioInteger(a[1], "column");
  const int row = ScenarioInteger(a[2], "row");
  FigureSpawner& spawner = TheSpawner();
  Board* board = Board::Instance.get();
  InputController* input = InputController::Instance.get();
  const Camera* camera = Camera::main.get();
  if (!board || !input || !camera) throw ScenarioError("drag needs a board, its input controller and a camera");
  // Checked before any pointer event, so a refusal leaves the figure that is already held where it
  // is.
  if (InputController::SelectedFigured) throw ScenarioError("a figure is already held");
  Figure* figure = OfferedIn(spawner, slot);
  if (!figure || figure->Cubes.empty() || !figure->Cubes.front())
    throw ScenarioError("slot " + a[0] + " offers no figure");
  const std::optional<Vector2> press = DragPressPoint(*camera, *figure);
  if (!press) throw ScenarioError("the figure of slot " + a[0] + " is not on the screen");
  const Vector2 pressAt = *press;

  HeadlessRunner& headless = runner.headless();
  headless.Pointer(PointerEvent::Type::Press, pressAt);
  // The press is ordinary input, so it may pick up nothing or another figure. Comparing with the
  // figure of the slot catches both before the drag goes on.
  if (InputController::SelectedFigured.get() != figure)
    throw ScenarioError("the press on slot " + a[0] + " did not pick up its figure");
  // Can be computed only now, because it depends on values that hold while the figure is held,
  // such as the depth of the held screen point.
  const std::optional<Vector2> releaseAt = DragReleasePoint(*camera, *input, *figure, *board, column, row);
  if (!releaseAt) {
    headless.Pointer(PointerEvent::Type::Release, pressAt);  // back to its slot
    throw ScenarioError("cell " + a[1] + " " + a[2] + " is out of the reach of the figure of slot " + a[0]);
  }
  // Moves at 0.25, 0.5, 0.75 and the full way. The last one reaches the release point, so the
  // figure is already over the cell when the pointer lets go.
  for (int move = 1; move <= kDragMoves; ++move) {
    const float t = static_cast<float>(move) / static_cast<float>(kDragMoves);
    headless.Pointer(PointerEvent::Type::Move, glm::mix(pressAt, *releaseAt, t));
  }
  // For `hold` the pointer stays down when the command ends, and the figure stays selected.
  // Another drag, hold or offer is refused while that lasts.
  if (drop) headless.Pointer(PointerEvent::Type::Release, *releaseAt);
}

void Offer(ScenarioRunner& runner, const ScenarioArgs& kinds) {
  runner.RequireStarted("offer");
  FigureSpawner& spawner = TheSpawner();
  if (InputController::SelectedFigured) throw ScenarioError("a figure is held");
  // The command takes three kinds, but the number of slots belongs to the scene, so a scene with
  // fewer is refused.
  if (kinds.size() > spawner.parentFigure.size())
    throw ScenarioError("the scene has " + std::to_string(spawner.parentFigure.size()) + " slots");
  const FigureCatalogue catalogue = LoadFigureCatalogue();
  std::vector<Template> figures;
  // The templates are all built before the spawner is touched, so one unknown name leaves the
  // current offer as it was. A kind may be named more than once.
  for (const std::string& name : kinds) {
    const FigureKind* kind = catalogue.FindKind(name);
    if (!kind) throw ScenarioError("unknown figure kind: " + ReadableEcho(name));
    figures.push_back(MakeFigureTemplate(*kind, spawner.figureLook));
  }
  spawner.Offer(figures);
}

void ListFigures(ScenarioRunner& runner) {
  runner.RequireStarted("figures");
  const FigureSpawner& spawner = TheSpawner();
  const FigureCatalogue catalogue = LoadFigureCatalogue();
  std::vector<FigurePoolEntry> entries;
  // The kind found points into catalogue.kinds, so subtracting the start of that array gives its
  // index; the third kind gives 2. Pool entries whose kind the catalogue does not know are left
  // out of the listing.
  for (const FigureForSpawn& entry : spawner.figure)
    if (const FigureKind* kind = catalogue.FindKind(entry.kind))
      entries.push_back({static_cast<std::size_t>(kind - catalogue.kinds.data()), entry.Range});
  runner.PrintLine(FigurePoolListing(catalogue, entries));
}

}  // namespace

void AddFigureScenarioCommands(ScenarioRunner& runner) {
  // The command table's limit of exactly three arguments is what lets Carry read a[0] to a[2]
  // unchecked. The handlers refer to the runner, so it must outlive them.
  runner.commands().Register(
      {"drag", "drag SLOT COL ROW", 3, 3, [&runner](const ScenarioArgs& a) { Carry(runner, a, true); }});
  runner.commands().Register(
      {"hold", "hold SLOT COL ROW", 3, 3, [&runner](const ScenarioArgs& a) { Carry(runner, a, false); }});
  runner.commands().Register(
      {"offer", "offer KIND KIND KIND", 3, 3, [&runner](const ScenarioArgs& a) { Offer(runner, a); }});
  runner.commands().Register({"figures", "figures", 0, 0, [&runner](const ScenarioArgs&) { ListFigures(runner); }});
  AddOfferedDumpMember(runner.dump());
}

// Needs only a dump, as the function captures nothing and finds the spawner each time it is
// called.
void AddOfferedDumpMember(ScenarioDump& dump) { dump.Register("offered", [] { return OfferedMember(); }); }

}  // namespace sky
