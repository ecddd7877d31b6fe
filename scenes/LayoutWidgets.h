#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "scenes/RatingGameLayout.h"

namespace sky {

class Scene;
class Transform;

// The actions buttons are bound to, by the name the layout gives them.
using WidgetActions = std::map<std::string, std::function<void()>>;

// The widgets made from a layout, by name.
class LayoutWidgets {
 public:
  GameObject* Object(const std::string& name) const;  // null when the layout has no such widget
  template <class T>
  T* Find(const std::string& name) const {
    GameObject* object = Object(name);
    return object ? object->GetComponent<T>() : nullptr;
  }
  void Add(const std::string& name, GameObject* object) { byName_[name] = object; }

  // The widget a scene wires: missing, it is null and one warning says that `owner` ("The shop panel") has no `name`.
  GameObject* Required(const std::string& name, const std::string& owner) const;
  template <class T>
  T* Required(const std::string& name, const std::string& owner) const {
    GameObject* object = Required(name, owner);
    T* found = object ? object->GetComponent<T>() : nullptr;
    if (object && !found) WarnMissing(name, owner);
    return found;
  }

 private:
  static void WarnMissing(const std::string& name, const std::string& owner);

  std::map<std::string, GameObject*> byName_;
};

// Whether `layout` or one of its descendants is the widget `name`.
bool LayoutHasWidget(const WidgetLayout& layout, const std::string& name);

// Makes the widgets of `layout` under `parent` (a canvas or a widget): rectangles, tinted pictures, localized texts
// (a literal text keeps the language's font) and buttons bound to their action.
// A button whose action is not in `actions` stays inert, with one warning.
LayoutWidgets BuildLayoutWidgets(Scene& scene, Transform& parent, const std::vector<WidgetLayout>& layout,
                                 const WidgetActions& actions);

}  // namespace sky
