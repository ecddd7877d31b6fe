#pragma once
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"

namespace sky {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class InputField;

// The pointer of one frame: pressed this frame, held (including the press frame), released this frame.
struct PointerState {
  bool down = false;
  bool held = false;
  bool up = false;
  Vector2 position{0};
};

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

// The UI's hit test and pointer dispatch. It runs in the Input stage right after the input system
// (it creates the input system first, so it comes after it in the stage), so the presses, drags and
// clicks of a frame reach the widgets before any component's Update; Button listeners run there,
// on the main thread, in the frame of the release. Keyboard text for the focused input field comes
// from the backend through TypeText / PressBackspace / Submit.
class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  static EventSystem& current();  // of the current engine

  // The raycast-target graphics under a screen point (pixels, origin bottom-left), topmost first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  bool IsPointerOverUI(Vector2 screenPoint) const;
  bool IsPointerOverUI() const;  // at the input pointer's position

  // Dispatches one frame of pointer state: press, drag and click. The Input stage calls it with
  // the input system's pointer; tests may call it directly.
  void Process(const PointerState& pointer);

  void TypeText(std::string_view utf8);
  void PressBackspace();
  void Submit();
  InputField* focusedInputField() const;  // the backend turns text entry on while there is one

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);

  float dragThresholdPixels = 10;

  void OnStage(FrameStage stage) override;

 private:
  void Press(const PointerEventData& data);
  void Hold(PointerEventData& data);
  void Release(const PointerEventData& data);
  void CancelPress(const PointerEventData& data);
  void EndGesture(const PointerEventData& data);
  GameObject* TopmostAt(Vector2 screenPoint) const;

  Engine& engine_;
  Ref<PointerHandler> pressHandler_;
  Ref<PointerHandler> dragHandler_;
  Ref<GameObject> selected_;
  Vector2 pressPosition_{0};
  Vector2 lastPosition_{0};
  bool dragging_ = false;
  bool wasHeld_ = false;
};

}  // namespace sky
