/*
 * Builds a flat list of the widgets on screen from the shared UI walk and looks one up by name.
 * Each visited node is filtered by its components and its clip, then described; names are made
 * distinct only once the list is complete.
 */
#include "platform/ui/UiQuery.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWalk.h"

namespace sky {
namespace {

bool IsWidget(const GameObject& object) {
  return object.GetComponent<Graphic>() || object.GetComponent<Selectable>() || object.GetComponent<ScrollRect>();
}

UiWidgetInfo Describe(GameObject& object, Rect visibleRect) {
  UiWidgetInfo info;
  info.name = object.name;
  info.object = &object;
  // The own flag is enough here, because the walk only meets objects whose parent is shown.
  info.active = object.activeSelf();
  // An input field's own text wins over a Text on the same object.
  if (const InputField* field = object.GetComponent<InputField>())
    info.text = field->text();
  else if (const Text* text = object.GetComponent<Text>())
    info.text = text->text;
  if (const Selectable* control = object.GetComponent<Selectable>()) info.interactable = control->IsInteractable();
  if (const Image* image = object.GetComponent<Image>(); image && !image->sprite.empty()) info.sprite = image->sprite;
  info.rect = visibleRect;
  info.screenCenter = visibleRect.center();
  return info;
}

}  // namespace

std::vector<UiWidgetInfo> ListShownWidgets(const Engine& engine) {
  std::vector<UiWidgetInfo> widgets;
  WalkShownUi(engine, [&widgets](const UiNode& node) {
    if (!IsWidget(*node.object)) return;
    const RectTransform* rt = node.object->GetComponent<RectTransform>();
    const Rect bounds = rt ? rt->screenRect() : Rect{};
    if (IsClippedAway(node, bounds)) return;  // scrolled out of its viewport: neither drawn nor hit
    widgets.push_back(Describe(*node.object, VisiblePart(node, bounds)));
  });
  // Counts by the original name, before a suffix is added: three "Text" widgets become "Text",
  // "Text#2" and "Text#3". Clipped widgets are not counted, so a number can shift as rows scroll.
  std::map<std::string, int> seen;
  for (UiWidgetInfo& w : widgets)
    if (int n = ++seen[w.name]; n > 1) w.name += "#" + std::to_string(n);
  return widgets;
}

std::optional<UiWidgetInfo> FindShownWidget(const Engine& engine, const std::string& name) {
  // Each lookup walks the UI again, so the result reflects the current state.
  for (UiWidgetInfo& w : ListShownWidgets(engine))
    if (w.name == name) return w;
  return std::nullopt;
}

}  // namespace sky
