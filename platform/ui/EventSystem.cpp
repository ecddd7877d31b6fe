/*
 * Turns the state of one pointer, once per frame, into calls on the handlers under it. A press
 * picks the press and drag handlers from the topmost graphic and its parents, holding may start a
 * drag, and a release ends both and may click. The handlers are kept between frames and checked
 * through Live before they are called, since callbacks can disable or destroy them. A press also
 * moves the selection, which decides the input field that gets typed text.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiDrawList.h"

namespace sky {
namespace {

// From the object hit upwards, the first live handler that passes the test.
template <class Test>
PointerHandler* FindHandler(GameObject* hit, Test takes) {
  // Going up the parents lets a hit on a label reach the button that holds it.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    for (PointerHandler* handler : t->gameObject().GetComponents<PointerHandler>())
      if (handler->isActiveAndEnabled() && takes(*handler)) return handler;
  return nullptr;
}

PointerHandler* PressHandlerAt(GameObject* hit) {
  return FindHandler(hit, [](const PointerHandler& h) { return h.handlesPress(); });
}
PointerHandler* DragHandlerAt(GameObject* hit) {
  return FindHandler(hit, [](const PointerHandler& h) { return h.handlesDrag(); });
}

// A handler that may still be called: alive, active and enabled.
PointerHandler* Live(const Ref<PointerHandler>& handler) {
  PointerHandler* h = handler.get();
  return h && h->isActiveAndEnabled() ? h : nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) { engine.System<InputSystem>(); }

EventSystem& EventSystem::current() { return Engine::Current().System<EventSystem>(); }

void EventSystem::OnStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  const InputSystem& input = engine_.System<InputSystem>();
  Process({input.pointerDown, input.pointerHeld, input.pointerUp, input.position});
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> hits;
  const std::vector<UiDrawItem> items = CollectUiDrawList(engine_);
  // The last item drawn lies on top, so reading backwards puts the topmost hit first.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->graphic->raycastTarget && it->blocksRaycasts && UiItemContains(*it, screenPoint))
      hits.push_back({&it->graphic->gameObject(), it->graphic, it->canvas});
  return hits;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const { return TopmostAt(screenPoint) != nullptr; }

bool EventSystem::IsPointerOverUI() const { return IsPointerOverUI(engine_.System<InputSystem>().position); }

GameObject* EventSystem::TopmostAt(Vector2 screenPoint) const {
  const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
  // Only the front hit counts: a graphic with no handler on it or its parents still keeps the
  // pointer from what lies behind.
  return hits.empty() ? nullptr : hits.front().gameObject;
}

// Down, held and up are handled in this order, so a tap that starts and ends within one frame
// still gets its press and its click.
void EventSystem::Process(const PointerState& pointer) {
  PointerEventData data;
  data.position = pointer.position;
  data.delta = pointer.position - lastPosition_;
  if (pointer.down) {
    if (wasHeld_) EndGesture(data);  // a release never came
    Press(data);
  }
  // Set after Press, which may have just moved the press position.
  data.pressPosition = pressPosition_;
  if (pointer.held) Hold(data);
  // A release whose press was not seen here is ignored.
  if (pointer.up && wasHeld_) Release(data);
  wasHeld_ = pointer.held;
  lastPosition_ = pointer.position;
}

void EventSystem::Press(const PointerEventData& data) {
  pressPosition_ = data.position;
  GameObject* hit = TopmostAt(data.position);
  pressHandler_ = PressHandlerAt(hit);
  dragHandler_ = DragHandlerAt(hit);
  dragging_ = false;
  // Set here already, so that Process accepts a release in this same frame.
  wasHeld_ = true;
  PointerHandler* pressed = pressHandler_.get();
  // Pressing where no handler takes the press clears the selection.
  SetSelectedGameObject(pressed ? &pressed->gameObject() : nullptr);
  PointerEventData press = data;
  // Process fills in this field only after Press, hence the copy.
  press.pressPosition = data.position;
  // Checked again because the selection callbacks above may have disabled the handler.
  if (PointerHandler* h = Live(pressHandler_)) h->OnPointerDown(press);
}

void EventSystem::Hold(PointerEventData& data) {
  PointerHandler* drag = Live(dragHandler_);
  if (!drag) return;
  if (!dragging_) {
    // Measured from the press, not from the last frame, so slow moves add up: with a threshold of
    // 10, steps of 4 pixels start the drag at the third.
    const bool moved = glm::length(data.position - pressPosition_) >= dragThresholdPixels;
    if (!moved && drag->useDragThreshold()) return;
    dragging_ = true;
    // A button inside a dragged list gets its pointer up but no click. A handler that takes both
    // press and drag keeps its press.
    if (pressHandler_.get() != drag) CancelPress(data);  // the drag takes the pointer: no click
    drag->OnBeginDrag(data);
  }
  // OnBeginDrag may have disabled or destroyed the handler.
  if (PointerHandler* still = Live(dragHandler_)) still->OnDrag(data);
}

void EventSystem::Release(const PointerEventData& data) {
  if (PointerHandler* pressed = Live(pressHandler_)) {
    pressed->OnPointerUp(data);
    // A click needs the release over the same handler, which must also have stayed live through
    // its own OnPointerUp.
    if (PressHandlerAt(TopmostAt(data.position)) == pressed && Live(pressHandler_)) pressed->OnPointerClick(data);
  }
  if (dragging_)
    if (PointerHandler* drag = Live(dragHandler_)) drag->OnEndDrag(data);
  pressHandler_ = nullptr;
  dragHandler_ = nullptr;
  dragging_ = false;
}

// Like Release but without a click. wasHeld_ stays as it is, because the Press that follows sets
// it.
void EventSystem::EndGesture(const PointerEventData& data) {
  CancelPress(data);
  if (dragging_)
    if (PointerHandler* drag = Live(dragHandler_)) drag->OnEndDrag(data);
  dragHandler_ = nullptr;
  dragging_ = false;
}

void EventSystem::CancelPress(const PointerEventData& data) {
  if (PointerHandler* pressed = Live(pressHandler_)) pressed->OnPointerUp(data);
  // With no press handler left, the later release cannot click.
  pressHandler_ = nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.get();
  // Selecting the same object again sends no events.
  if (old == object) return;
  // Stored before the callbacks, so code run by OnDeselect already sees the new selection.
  selected_ = object;
  if (old)
    for (PointerHandler* h : old->GetComponents<PointerHandler>()) h->OnDeselect();
  // OnDeselect may have selected something else or destroyed the object; then it gets no OnSelect.
  if (object && selected_.get() == object)
    for (PointerHandler* h : object->GetComponents<PointerHandler>()) h->OnSelect();
}

// Being selected is not enough, the field must also report focus; otherwise text, backspace and
// submit are dropped.
InputField* EventSystem::focusedInputField() const {
  GameObject* selected = selected_.get();
  InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  return field && field->isFocused() ? field : nullptr;
}

void EventSystem::TypeText(std::string_view utf8) {
  if (InputField* field = focusedInputField()) field->Type(utf8);
}

void EventSystem::PressBackspace() {
  if (InputField* field = focusedInputField()) field->Backspace();
}

void EventSystem::Submit() {
  if (InputField* field = focusedInputField()) field->Submit();
}

}  // namespace sky
