#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sky::test {

// A fresh engine with a screen of the reference size, and helpers that build UI objects by layout.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { Screen::SetResolution(1080, 1920); }
  ~UiTest() override { Screen::SetResolution(1080, 1920); }

  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* o = NewObject(name);
    o->AddComponent<RectTransform>();
    o->AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
  }

  // A rectangle with equal anchors at `anchor`, placed by its pivot.
  GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size,
                       Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* o = NewObject(name, &parent->transform());
    auto& rt = o->AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }

  // A plain image whose lower-left corner is at `corner` of the parent (lower-left anchored).
  Image& MakeImage(const std::string& name, GameObject* parent, Vector2 corner, Vector2 size) {
    return MakeRect(name, parent, {0, 0}, corner, size, {0, 0})->AddComponent<Image>();
  }

  Button& MakeButton(const std::string& name, GameObject* parent, Vector2 corner, Vector2 size) {
    GameObject& o = MakeImage(name, parent, corner, size).gameObject();
    return o.AddComponent<Button>();
  }

  EventSystem& events() { return engine.System<EventSystem>(); }

  // One frame each, as the input system would report them.
  void Press(Vector2 p) { events().Process({true, true, false, p}); }
  void Move(Vector2 p) { events().Process({false, true, false, p}); }
  void Release(Vector2 p) { events().Process({false, false, true, p}); }
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }

  Engine engine;
};

}  // namespace sky::test
