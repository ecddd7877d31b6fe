#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace sky {

class Engine;
class GameObject;

// A widget as the scenario runner sees it. Widgets are objects with a Graphic, a Selectable or a
// ScrollRect. The list comes from the walk that draws and hit-tests the UI (UiWalk): a widget is listed
// when its canvas is enabled and active, its parent is shown and a mask above does not clip it away
// entirely (a row scrolled out of its viewport is not listed); its own active flag is reported, so a button hidden on a shown panel reads active false. Names repeat in a
// UI (row templates, "Text" labels): the first in draw order keeps the name, the next ones are
// listed as "NAME#2", "NAME#3", … in draw order.
struct UiWidgetInfo {
  std::string name;
  GameObject* object = nullptr;
  bool active = false;
  std::optional<std::string> text;       // Text and InputField
  std::optional<bool> interactable;      // Button, Toggle, Slider, InputField
  std::optional<std::string> sprite;     // an Image that shows a picture
  Rect rect;                    // screen pixels, the part its masks leave visible
  Vector2 screenCenter{0};      // the centre of rect, where a tap lands
};

std::vector<UiWidgetInfo> ListShownWidgets(const Engine& engine);
// The listed widget of that name (as listed, "#N" suffix included); nullopt when none.
std::optional<UiWidgetInfo> FindShownWidget(const Engine& engine, const std::string& name);

}  // namespace sky
