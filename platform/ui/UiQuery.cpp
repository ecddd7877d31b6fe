#include "platform/ui/UiQuery.h"

#include <algorithm>
#include <map>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace sky {
namespace {

bool IsWidget(const GameObject& object) {
  return object.GetComponent<Graphic>() || object.GetComponent<Selectable>() || object.GetComponent<ScrollRect>();
}

UiWidgetInfo Describe(GameObject& object) {
  UiWidgetInfo info;
  info.name = object.name;
  info.object = &object;
  info.active = object.activeSelf();
  if (const InputField* field = object.GetComponent<InputField>())
    info.text = field->text();
  else if (const Text* text = object.GetComponent<Text>())
    info.text = text->text;
  if (const Selectable* control = object.GetComponent<Selectable>()) info.interactable = control->IsInteractable();
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) info.screenCenter = rt->screenCenter();
  return info;
}

// Depth first in draw order; an object is listed when its parent is shown, its children when it is.
void Collect(GameObject& object, std::vector<UiWidgetInfo>& out) {
  if (object.isDestroying()) return;
  if (IsWidget(object)) out.push_back(Describe(object));
  if (!object.activeSelf()) return;
  for (Transform* child : object.transform().children())
    if (!child->gameObject().GetComponent<Canvas>()) Collect(child->gameObject(), out);
}

}  // namespace

std::vector<UiWidgetInfo> ListShownWidgets(const Engine& engine) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : engine.FindObjectsOfType<Canvas>())
    if (canvas->isActiveAndEnabled()) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiWidgetInfo> widgets;
  for (Canvas* canvas : canvases) Collect(canvas->gameObject(), widgets);
  std::map<std::string, int> seen;
  for (UiWidgetInfo& w : widgets)
    if (int n = ++seen[w.name]; n > 1) w.name += "#" + std::to_string(n);
  return widgets;
}

std::optional<UiWidgetInfo> FindShownWidget(const Engine& engine, const std::string& name) {
  for (UiWidgetInfo& w : ListShownWidgets(engine))
    if (w.name == name) return w;
  return std::nullopt;
}

}  // namespace sky
