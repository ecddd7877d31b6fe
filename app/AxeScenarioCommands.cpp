/*
 * Plays an axe strike from a scenario script as a series of pointer events: press on the axe's
 * control, a few moves to the cell, a timed hold and a release. StrikeWithTheAxe makes its checks
 * on arguments, scene and target before the press, so a refusal there leaves the pointer
 * untouched. AxePointerPoint works backwards from the cell to the screen point that puts the axe
 * over it.
 */
#include "app/AxeScenarioCommands.h"

#include <cmath>
#include <string>

#include "app/ScenarioRunner.h"
#include "board/AxePickController.h"
#include "board/Board.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiQuery.h"

namespace sky {
namespace {

constexpr int kAxeCarryMoves = 4;
constexpr double kDefaultHoldSeconds = 0.6;
constexpr double kMaxHoldSeconds = 60;
constexpr float kAxeCameraLooksDown = 1e-3f;
// The pre-game-over panel covers the game screen: its control is the one a finger reaches then.
constexpr const char* kAxeControls[] = {"PreAxePickBtn", "AxePickBtn"};

// The names are tried in array order, so PreAxePickBtn wins when both controls are active. A
// control that is shown but not active is passed over.
std::optional<UiWidgetInfo> ShownAxeControl(const Engine& engine) {
  for (const char* name : kAxeControls)
    if (auto control = FindShownWidget(engine, name); control && control->active) return control;
  return std::nullopt;
}

void StrikeWithTheAxe(ScenarioRunner& runner, const ScenarioArgs& a) {
  runner.RequireStarted("axe");
  const int column = ScenarioInteger(a[0], "column");
  const int row = ScenarioInteger(a[1], "row");
  const double hold = a.size() == 3 ? ScenarioNumber(a[2], "seconds") : kDefaultHoldSeconds;
  if (hold < 0 || hold > kMaxHoldSeconds) throw ScenarioError("axe: hold for 0 to 60 seconds");
  const Board* board = Board::Instance.get();
  AxePickController* axe = AxePickController::Instance.get();
  const Camera* camera = Camera::main.get();
  if (!board || !axe || !camera) throw ScenarioError("axe needs a board, its axe pick and a camera");
  const std::optional<UiWidgetInfo> control = ShownAxeControl(runner.app().engine());
  if (!control) throw ScenarioError("axe: no axe control is shown");
  const std::optional<Vector2> over = AxePointerPoint(*camera, *board, axe->offset, column, row);
  if (!over) throw ScenarioError("axe: cell " + a[0] + " " + a[1] + " is off the screen");

  HeadlessRunner& headless = runner.headless();
  headless.Pointer(PointerEvent::Type::Press, control->screenCenter);
  // Whether the press took the axe can be known only afterwards. The pointer is released before
  // the error is thrown, so that no press stays down for the commands that follow.
  if (!axe->isEquip) {
    headless.Pointer(PointerEvent::Type::Release, control->screenCenter);
    throw ScenarioError("axe: the axe was not taken (no axe pick left)");
  }
  // The fraction t runs 0.25, 0.5, 0.75, 1, so the last move ends on the target point itself.
  for (int move = 1; move <= kAxeCarryMoves; ++move) {
    const float t = static_cast<float>(move) / static_cast<float>(kAxeCarryMoves);
    headless.Pointer(PointerEvent::Type::Move, glm::mix(control->screenCenter, *over, t));
  }
  // The seconds become a whole number of fixed steps, rounded to the nearest. The pointer stays
  // pressed over the cell while they run.
  runner.RunFrames(std::lround(hold / kFixedStep));
  headless.Pointer(PointerEvent::Type::Release, *over);
}

}  // namespace

std::optional<Vector2> AxePointerPoint(const Camera& camera, const Board& board, Vector3 axeOffset,
                                       int column, int row) {
  const Vector3 wanted = AxePickController::PointerWorldPointFor(board.CellCentre(column, row), axeOffset);
  const Vector3 eye = camera.transform().position();
  const Vector3 ahead = camera.transform().forward();
  // The height below is found by dividing by ahead.y, which is close to zero for a camera that
  // looks level.
  if (std::abs(ahead.y) < kAxeCameraLooksDown) return std::nullopt;
  // The pointer's world point lies on the plane of the axe's drag depth.
  const float depth = camera.WorldToScreenPoint(AxePickController::DepthOrigin()).z;
  // A point's depth is the dot product of ahead and (point - eye). With x and z fixed by the cell,
  // only y is unknown, and this solves for it. For a camera at height 10 looking straight down,
  // ahead.y is -1, and a depth of 4 gives y = 10 + 4 / -1 = 6.
  const float y = eye.y + (depth - ahead.x * (wanted.x - eye.x) - ahead.z * (wanted.z - eye.z)) / ahead.y;
  const Vector3 screen = camera.WorldToScreenPoint(Vector3(wanted.x, y, wanted.z));
  // A point behind the camera can still project to plausible x and y, hence the test of z. The far
  // edges are exclusive: on a screen 100 wide, x = 99.5 is on it and x = 100 is not.
  if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= static_cast<float>(Screen::width()) ||
      screen.y >= static_cast<float>(Screen::height()))
    return std::nullopt;
  return Vector2(screen);
}

void AddAxeScenarioCommands(ScenarioRunner& runner) {
  runner.commands().Register(
      {"axe", "axe COL ROW [SECONDS]", 2, 3, [&runner](const ScenarioArgs& a) { StrikeWithTheAxe(runner, a); }});
}

}  // namespace sky
