/*
 * Turns the page's mouse, touch, keyboard, history, visibility and focus events into queued engine
 * input and a pause state. The constructor registers plain callbacks that find the object again
 * through their data pointer; the browser's back step comes in through an exported C function and
 * a global pointer instead. Pointer positions pass through ToScreen before they are queued. The
 * mouse and one finger share a single pointer: `mouseDown` and `activeTouch` record which of them
 * holds it, and while one does, the other cannot press.
 */
#include "platform/web/WebEvents.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace sky {
namespace {

constexpr int kPress = 0, kMove = 1, kRelease = 2;

PointerEvent::Type TypeOf(int type) {
  return type == kPress ? PointerEvent::Type::Press : type == kRelease ? PointerEvent::Type::Release
                                                                       : PointerEvent::Type::Move;
}

WebEvents* theEvents = nullptr;  // the browser's back arrives through a plain exported function

// The canvas's box on the page (CSS pixels) and its drawing-buffer size: out = {left, top, width, height, pw, ph}.
EM_JS(void, CanvasBox, (const char* selector, double* out), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const box = canvas.getBoundingClientRect();
  const values = [box.left, box.top, box.width, box.height, canvas.width, canvas.height];
  for (let i = 0; i < 6; ++i) HEAPF64[(out >> 3) + i] = values[i];
});

// The browser's back (a gesture or the button) comes as a history step: it is caught, given to the game as the back
// key, and the page stays.
EM_JS(void, CatchHistoryBack, (), {
  history.pushState({skyloft: true}, "");
  window.addEventListener("popstate", () => {
    history.pushState({skyloft: true}, "");
    Module.ccall("skyloft_web_back", null, [], []);
  });
});

// The result tells emscripten whether to cancel the browser's default action. Only the left button
// presses or releases; a move is not checked for its button.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto& events = *static_cast<WebEvents*>(data);
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      // A finger holds the pointer, so the press is swallowed. `mouseDown` stays false, which
      // makes the matching release ignored too.
      if (events.activeTouch >= 0) return EM_TRUE;
      events.mouseDown = true;
      events.Pointer(kPress, e->clientX, e->clientY, PointerEvent::Device::Mouse);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (events.activeTouch < 0) events.Pointer(kMove, e->clientX, e->clientY, PointerEvent::Device::Mouse);
      return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // Releases are heard on the whole window, so one whose press was not taken on the canvas
      // must stop here.
      if (!events.mouseDown) return EM_FALSE;
      events.mouseDown = false;
      events.Pointer(kRelease, e->clientX, e->clientY, PointerEvent::Device::Mouse);
      events.Gesture();
      return EM_TRUE;
    default: return EM_FALSE;
  }
}

// The list also holds fingers that did not cause the event, hence the `isChanged` test. A negative
// id accepts the first changed finger. With finger 3 driving the pointer, a move of finger 5 alone
// gives null.
const EmscriptenTouchPoint* ChangedTouch(const EmscriptenTouchEvent* e, long id) {
  for (int i = 0; i < e->numTouches; ++i)
    if (e->touches[i].isChanged && (id < 0 || e->touches[i].identifier == id)) return &e->touches[i];
  return nullptr;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto& events = *static_cast<WebEvents*>(data);
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    if (events.activeTouch < 0 && !events.mouseDown)
      if (const EmscriptenTouchPoint* t = ChangedTouch(e, -1)) {
        events.activeTouch = t->identifier;
        events.Pointer(kPress, t->clientX, t->clientY);
      }
    return EM_TRUE;  // no page scroll, zoom, selection or emulated mouse events
  }
  if (events.activeTouch < 0) return EM_TRUE;
  const EmscriptenTouchPoint* t = ChangedTouch(e, events.activeTouch);
  if (!t) return EM_TRUE;
  if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
    events.Pointer(kMove, t->clientX, t->clientY);
  } else {
    // A cancelled touch takes this path as well as a lifted one; without the release the engine
    // would go on seeing a held pointer.
    events.Pointer(kRelease, t->clientX, t->clientY);
    events.activeTouch = -1;
    // Browsers count the end of a touch, not its start, as the user action that allows sound.
    events.Gesture();
  }
  return EM_TRUE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* data) {
  auto& events = *static_cast<WebEvents*>(data);
  events.Gesture();
  EventSystem& ui = EventSystem::current();
  // A focused field gets the keys first. Escape and Ctrl or Meta combinations are not consumed
  // here and fall through to the code below.
  if (ui.focusedInputField()) {
    if (std::strcmp(e->key, "Backspace") == 0) return ui.PressBackspace(), EM_TRUE;
    if (std::strcmp(e->key, "Enter") == 0) return ui.Submit(), EM_TRUE;
    // A printable key names its character (one code point); named keys ("Shift", "ArrowLeft") are longer words.
    const bool printable = std::strlen(e->key) <= 4 && static_cast<unsigned char>(e->key[0]) >= 0x20 &&
                           !(std::strlen(e->key) > 1 && static_cast<unsigned char>(e->key[0]) < 0x80);
    // "é" passes as two bytes starting with 0xC3, while "Tab" fails because a longer name starts
    // with an ASCII byte. Ctrl and Meta combinations are left to the browser's shortcuts.
    if (printable && !e->ctrlKey && !e->metaKey) return ui.TypeText(e->key), EM_TRUE;
  }
  // Holding the key down repeats the event; only the first one counts, so one long press is one
  // step back.
  if (std::strcmp(e->key, "Escape") == 0 && !e->repeat) {
    events.BackKey();
    return EM_TRUE;
  }
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  static_cast<WebEvents*>(data)->SetHidden(e->hidden != 0);
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* data) {
  static_cast<WebEvents*>(data)->SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

}  // namespace

// The callbacks keep the raw `this` and are not unregistered here, so the object must live as long
// as the page sends events. Create one per page: `theEvents` holds a single object and
// CatchHistoryBack adds a listener at each call.
WebEvents::WebEvents(Engine& engine, std::string canvas, void (*onFirstGesture)())
    : engine_(engine), canvas_(std::move(canvas)), onFirstGesture_(onFirstGesture) {
  theEvents = this;
  const char* c = canvas_.c_str();
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_mousedown_callback(c, this, true, OnMouse);
  emscripten_set_mousemove_callback(window, this, true, OnMouse);  // a drag that leaves the canvas still moves
  emscripten_set_mouseup_callback(window, this, true, OnMouse);
  emscripten_set_touchstart_callback(c, this, true, OnTouch);
  emscripten_set_touchmove_callback(c, this, true, OnTouch);
  emscripten_set_touchend_callback(c, this, true, OnTouch);
  emscripten_set_touchcancel_callback(c, this, true, OnTouch);
  emscripten_set_keydown_callback(window, this, true, OnKeyDown);
  emscripten_set_visibilitychange_callback(this, true, OnVisibility);
  emscripten_set_blur_callback(window, this, true, OnFocus);
  emscripten_set_focus_callback(window, this, true, OnFocus);
  CatchHistoryBack();
}

// The box is read again for each point, so scrolling or resizing the page needs no extra handling.
// Example: an 800x600 buffer shown as 400x300 at (50, 20) has scale 2, and the client point (150,
// 95) becomes x = 100 * 2 = 200, y = 600 - 75 * 2 = 450.
void WebEvents::ToScreen(double clientX, double clientY, float& x, float& y) const {
  double box[6] = {0, 0, 1, 1, 1, 1};
  CanvasBox(canvas_.c_str(), box);
  // A canvas that is not laid out has a zero-sized box; dividing by 1 then keeps the result
  // finite.
  const double sx = box[4] / (box[2] > 0 ? box[2] : 1);
  const double sy = box[5] / (box[3] > 0 ? box[3] : 1);
  // The page counts rows from the top; the engine's screen points count from the bottom.
  x = static_cast<float>((clientX - box[0]) * sx);
  y = static_cast<float>(box[5] - (clientY - box[1]) * sy);
}

void WebEvents::Pointer(int type, double clientX, double clientY, PointerEvent::Device device) {
  float x = 0, y = 0;
  ToScreen(clientX, clientY, x, y);
  Input::QueuePointer(TypeOf(type), {x, y}, device);
}

void WebEvents::Gesture() {
  if (gestured_) return;
  gestured_ = true;
  if (onFirstGesture_) onFirstGesture_();
}

void WebEvents::BackKey() { Input::QueueBackKey(); }

void WebEvents::SetHidden(bool hidden) {
  hidden_ = hidden;
  UpdatePause();
}

void WebEvents::SetFocused(bool focused) {
  focused_ = focused;
  UpdatePause();
}

// Both flags are kept because they change independently: a page that was blurred, hidden and then
// shown again stays paused until the focus returns.
void WebEvents::UpdatePause() { engine_.SetPaused(hidden_ || !focused_); }

}  // namespace sky

// C linkage keeps the name unmangled, since the page's script calls it by that text. A back step
// without a WebEvents object does nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void skyloft_web_back() {
  if (sky::theEvents) sky::theEvents->BackKey();
}
