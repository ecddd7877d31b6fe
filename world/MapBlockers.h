#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sky {

// The panels of the main menu that take the pointer away from the world map while they are open (the exit panel, the
// shop, the rating prompt, the daily-reward canvas): each piece of the menu adds the test of its own panel, and the map
// and the landmark taps ask them all.
class MapBlockers : public Component {
 public:
  static inline Ref<MapBlockers> Instance;

  void Awake() override { Instance = this; }
  void Add(std::function<bool()> isOpen) { tests_.push_back(std::move(isOpen)); }
  bool AnyOpen() const {
    for (const auto& isOpen : tests_)
      if (isOpen && isOpen()) return true;
    return false;
  }
  // Whether a panel of the scene's menu is open; false in a scene without one.
  static bool AnyOpenNow() { return Instance && Instance->AnyOpen(); }

 private:
  std::vector<std::function<bool()>> tests_;
};

}  // namespace sky
