/*
 * Answers the text requests of the page's test hook, each with one short text: the dump, a point
 * as a JSON array, or a bare true, false or null. Installing builds one dump and hands the hook a
 * handler that passes every request to a single dispatcher. The board's state is looked up afresh
 * for each point request, so a reply holds only for that moment. A release point needs a figure
 * already held, so a test sends its press and lets the game take it before asking.
 */
#include "app/WebTestRequests.h"

#include <optional>
#include <sstream>
#include <string>

#include "app/BoardScenario.h"
#include "app/DragPointer.h"
#include "app/FigureScenarioCommands.h"
#include "app/ScenarioDump.h"
#include "platform/core/SceneManager.h"
#include "board/Figure.h"
#include "board/InputController.h"
#include "board/Board.h"
#include "board/FigureSpawner.h"
#include "persistence/GameStore.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiQuery.h"
#include "platform/web/WebTestHook.h"

namespace sky {
namespace {

std::string PointText(const std::optional<Vector2>& point) {
  if (!point) return "null";
  std::ostringstream text;
  text << '[' << point->x << ", " << point->y << ']';
  return text.str();
}

// Gives no point until the spawner and the main camera exist, and none for a slot without a figure
// or whose first cube is gone.
std::optional<Vector2> PressPoint(int slot) {
  const FigureSpawner* spawner = FigureSpawner::Instance.get();
  const Camera* camera = Camera::main.get();
  if (!spawner || !camera) return std::nullopt;
  const Figure* figure = OfferedIn(*spawner, slot);
  if (!figure || figure->Cubes.empty() || !figure->Cubes.front()) return std::nullopt;
  return DragPressPoint(*camera, *figure);
}

std::optional<Vector2> ReleasePoint(int column, int row) {
  Board* board = Board::Instance.get();
  const InputController* input = InputController::Instance.get();
  const Camera* camera = Camera::main.get();
  const Figure* held = InputController::SelectedFigured.get();
  if (!board || !input || !camera || !held) return std::nullopt;
  return DragReleasePoint(*camera, *input, *held, *board, column, row);
}

// Splits on whitespace and ignores surplus words. Arguments that don't parse give null for a point
// and false for an action, the same as a request that cannot be met.
std::string Answer(const std::string& request, const ScenarioDump& dump) {
  std::istringstream words(request);
  std::string name;
  words >> name;
  if (name == "dump") return dump.Text();
  if (name == "press") {
    int slot = -1;
    return words >> slot ? PointText(PressPoint(slot)) : "null";
  }
  if (name == "release") {
    int column = 0, row = 0;
    return words >> column >> row ? PointText(ReleasePoint(column, row)) : "null";
  }
  if (name == "widget") {  // where a tap on a shown widget lands
    std::string widget;
    if (!(words >> widget)) return "null";
    const std::optional<UiWidgetInfo> info = FindShownWidget(Engine::Current(), widget);
    return info && info->active ? PointText(info->screenCenter) : "null";
  }
  if (name == "load") {  // a scene by name, as the game's own buttons load it
    std::string scene;
    // Checked before loading, so an unregistered name is answered with false and no scene change
    // is begun.
    if (!(words >> scene) || !SceneManager::IsRegistered(scene)) return "false";
    SceneManager::LoadScene(scene);
    return "true";
  }
  if (name == "set") {
    std::string type, key, value;
    // Everything is checked before the write: "set bool KEY 1" returns false and leaves the store
    // as it was.
    if (!(words >> type >> key >> value) || type != "bool" || (value != "true" && value != "false")) return "false";
    GameStore::SetBool(key, value == "true");
    return "true";
  }
  return "null";
}

}  // namespace

void InstallWebTestRequests(Engine& engine) {
  static HeadlessAudio silentSounds;  // the page's sounds go to the browser; the dump has none to list
  // Static because the handler runs long after this function has returned; the lambda reaches it
  // without a capture.
  static ScenarioDump dump;
  AddCoreDumpMembers(dump, engine, silentSounds);
  AddBoardDumpMember(dump);
  AddOfferedDumpMember(dump);
  SetWebTestHandler([](const std::string& request) { return Answer(request, dump); });
}

}  // namespace sky
