/*
 * Turns a tree of widget descriptions into game objects, parents before children, and records each
 * one by name for the scene to wire. BuildLayoutWidgets runs the recursive Build over the
 * top-level widgets, and Build adds the components each description asks for. The table it returns
 * holds plain pointers, so it must not be used for objects that have since been destroyed.
 */
#include "scenes/LayoutWidgets.h"

#include "art/ui/UiSprites.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizedText.h"
#include "scenes/PressAction.h"

namespace sky {
namespace {

// The anchor packs the lower corner in x, y and the upper one in z, w: (0, 0, 1, 1) stretches over
// the parent, and size is then added to the parent's size.
void AddRect(GameObject& object, const WidgetLayout& w) {
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = {w.anchor.x, w.anchor.y};
  rect.anchorMax = {w.anchor.z, w.anchor.w};
  rect.pivot = w.pivot;
  rect.anchoredPosition = w.pos;
  rect.sizeDelta = w.size;
}

Image& AddImage(GameObject& object, const WidgetLayout& w) {
  auto& image = object.AddComponent<Image>();
  image.color = w.image->colour;
  image.sprite = w.image->sprite;
  // A widget with a button or press action takes raycasts even if the layout leaves them off,
  // since it could not be pressed otherwise.
  image.raycastTarget = w.raycast || !w.button.empty() || !w.press.empty();
  const Vector4 border = art::UiSpriteBorder(image.sprite);
  // A sprite with a border is sliced, so its edges keep their thickness when the rectangle is
  // stretched.
  if (border != Vector4(0)) {
    image.type = ImageType::Sliced;
    image.border = border;
  }
  return image;
}

void AddText(GameObject& object, const WidgetLayout& w) {
  auto& text = object.AddComponent<Text>();
  const TextLayout& t = *w.text;
  text.text = t.literal;
  text.fontSize = t.size;
  text.fontStyle = t.bold ? FontStyle::Bold : FontStyle::Normal;
  text.color = t.colour;
  text.alignment = t.align;
  text.startFollowsScript = t.startFollowsScript;
  text.raycastTarget = w.raycast;
  // Text too long for its rectangle shrinks, down to half its size at the least: 40 may become 20.
  // It does not grow past the layout's size.
  text.resizeTextForBestFit = true;
  text.resizeTextMinSize = t.size / 2;
  text.resizeTextMaxSize = t.size;
  object.AddComponent<LocalizedText>(t.key, t.key.empty());
}

void AddButton(GameObject& object, const WidgetLayout& w, Image* image, const WidgetActions& actions) {
  auto& button = object.AddComponent<Button>();
  if (image) button.SetTargetGraphic(image);
  auto action = actions.find(w.button);
  if (action == actions.end()) {
    Debug::LogWarning("Button " + w.name + " has no action " + w.button);
    return;
  }
  button.onClick.AddListener(action->second);
}

void AddPress(GameObject& object, const WidgetLayout& w, const WidgetActions& actions) {
  auto action = actions.find(w.press);
  if (action == actions.end()) {
    Debug::LogWarning("Widget " + w.name + " has no press action " + w.press);
    return;
  }
  object.AddComponent<PressAction>(action->second);
}

// The image comes before the button, which takes it as its target graphic. An inactive widget is
// switched off only after its whole subtree is built. If a name occurs twice, the widget recorded
// later replaces the earlier one in the table, and a child is recorded after its parent.
void Build(Scene& scene, Transform& parent, const WidgetLayout& w, const WidgetActions& actions, LayoutWidgets& out) {
  GameObject* object = scene.CreateObject(w.name, &parent);
  AddRect(*object, w);
  Image* image = w.image ? &AddImage(*object, w) : nullptr;
  if (w.text) AddText(*object, w);
  if (!w.button.empty()) AddButton(*object, w, image, actions);
  if (!w.press.empty()) AddPress(*object, w, actions);
  out.Add(w.name, object);
  for (const WidgetLayout& child : w.children) Build(scene, object->transform(), child, actions, out);
  if (!w.active) object->SetActive(false);
}

}  // namespace

GameObject* LayoutWidgets::Required(const std::string& name, const std::string& owner) const {
  GameObject* found = Object(name);
  if (!found) WarnMissing(name, owner);
  return found;
}

void LayoutWidgets::WarnMissing(const std::string& name, const std::string& owner) {
  Debug::LogWarning(owner + " has no " + name);
}

GameObject* LayoutWidgets::Object(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

bool LayoutHasWidget(const WidgetLayout& layout, const std::string& name) {
  if (layout.name == name) return true;
  for (const WidgetLayout& child : layout.children)
    if (LayoutHasWidget(child, name)) return true;
  return false;
}

LayoutWidgets BuildLayoutWidgets(Scene& scene, Transform& parent, const std::vector<WidgetLayout>& layout,
                                 const WidgetActions& actions) {
  // Sprites are registered before the first widget names one.
  art::RegisterUiSprites();
  LayoutWidgets out;
  for (const WidgetLayout& w : layout) Build(scene, parent, w, actions, out);
  return out;
}

}  // namespace sky
