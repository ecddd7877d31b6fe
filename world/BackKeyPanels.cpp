#include "world/BackKeyPanels.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace sky {
namespace {

// The list of the scene being built; a list whose scene has gone reads as null.
struct BuildingBackKeyPanels {
  const Scene* scene = nullptr;
  Ref<BackKeyPanels> panels;
};

}  // namespace

BackKeyPanels& BackKeyPanels::For(Scene& scene) {
  BuildingBackKeyPanels& state = Engine::Current().State<BuildingBackKeyPanels>();
  if (state.scene != &scene || !state.panels) {
    state.scene = &scene;
    state.panels = &scene.CreateObject("BackKeyPanels")->AddComponent<BackKeyPanels>();
  }
  return *state.panels.get();
}

void BackKeyPanels::Add(std::function<bool()> isShown, std::function<void()> close, int layer) {
  panels_.push_back({std::move(isShown), std::move(close), layer});
}

bool BackKeyPanels::ActOnTopmost() {
  const Panel* topmost = nullptr;
  for (const Panel& panel : panels_)
    if (panel.isShown && panel.isShown() && (!topmost || panel.layer >= topmost->layer)) topmost = &panel;
  if (!topmost) return false;
  // The action may change the list (a panel that builds another): it runs on a copy.
  if (std::function<void()> close = topmost->close) close();
  return true;
}

}  // namespace sky
