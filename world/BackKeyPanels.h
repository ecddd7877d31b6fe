#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

class Scene;

// The panels of a scene that the back key acts on while they are shown: it acts on the topmost one only (the highest
// layer; within a layer, the one added last), so nothing hidden behind it opens or closes. A panel added without a
// close action takes the back key and does nothing with it (a countdown that must run its course).
class BackKeyPanels : public Component {
 public:
  static inline Ref<BackKeyPanels> Instance;

  struct Panel {
    std::function<bool()> isShown;
    std::function<void()> close;  // empty: the back key does nothing while the panel shows
    int layer = 0;
  };

  void Awake() override { Instance = this; }

  // The scene's list, made the first time a builder of the scene asks for it.
  static BackKeyPanels& For(Scene& scene);
  void Add(std::function<bool()> isShown, std::function<void()> close, int layer = 0);
  // Acts on the topmost shown panel; false when none is shown, so the scene's own back-key handling goes on.
  bool ActOnTopmost();
  // The same on the scene's list; false in a scene without one.
  static bool ActOnTopmostNow() { return Instance && Instance->ActOnTopmost(); }

 private:
  std::vector<Panel> panels_;
};

}  // namespace sky
