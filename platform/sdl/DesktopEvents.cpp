/*
 * Drains SDL's event queue and turns it into pointer, back-key and text input, pauses and quits.
 * The loop calls Poll, or WaitAndPoll while paused; Handle sorts each event, and positions go
 * through Pointer or Finger into QueueInColumn, which turns them into game-screen points. There is
 * one pointer: the left mouse button and the first finger lock each other out until the holder
 * lets go. Once the queue is empty, text input is switched to match the focused field.
 */
#include "platform/sdl/DesktopEvents.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/GameColumn.h"
#include "platform/sdl/GlWindow.h"
#include "platform/ui/EventSystem.h"

namespace sky {
namespace {

// The literals must stay in step with kPress and kRelease below; any other number counts as a
// move.
PointerEvent::Type TypeOf(int type) {
  return type == 0 ? PointerEvent::Type::Press : type == 2 ? PointerEvent::Type::Release : PointerEvent::Type::Move;
}
constexpr int kPress = 0, kMove = 1, kRelease = 2;

}  // namespace

bool DesktopEvents::Poll() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // Runs even when no event came, because the focused field can change between two polls.
  UpdateTextInput();
  return !closed_;
}

bool DesktopEvents::WaitAndPoll(int timeoutMs) {
  SDL_Event event;
  // The wait takes one event off the queue, so it is handled here before Poll drains the rest.
  if (SDL_WaitEventTimeout(&event, timeoutMs)) Handle(event);
  return Poll();
}

void DesktopEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      engine_.Quit();
      break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
    case SDL_KEYDOWN: HandleKey(e); break;
    case SDL_TEXTINPUT:
      // Text still waiting in the queue after the field lost its focus is dropped.
      if (EventSystem::current().focusedInputField()) EventSystem::current().TypeText(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes out of touches are skipped, as the finger events carry them
      // already. A press ignored because of a finger leaves mouseDown_ false, so its release is
      // ignored too.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && activeFinger_ < 0) {
        mouseDown_ = true;
        Pointer(kPress, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && activeFinger_ < 0)
        Pointer(kMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        Pointer(kRelease, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      }
      break;
    case SDL_FINGERDOWN:
      // A second finger is ignored and does not take over when the first one lifts; it has to
      // touch again.
      if (activeFinger_ < 0 && !mouseDown_) {
        activeFinger_ = static_cast<std::int64_t>(e.tfinger.fingerId);
        Finger(kPress, e.tfinger.x, e.tfinger.y);
      }
      break;
    case SDL_FINGERMOTION:
      if (static_cast<std::int64_t>(e.tfinger.fingerId) == activeFinger_) Finger(kMove, e.tfinger.x, e.tfinger.y);
      break;
    case SDL_FINGERUP:
      if (static_cast<std::int64_t>(e.tfinger.fingerId) == activeFinger_) {
        Finger(kRelease, e.tfinger.x, e.tfinger.y);
        activeFinger_ = -1;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: engine_.SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine_.SetPaused(false); break;
    default: break;
  }
}

void DesktopEvents::HandleWindowEvent(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: resized_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      engine_.Quit();
      break;
    // Leaving here keeps unrelated window events from setting the pause state again.
    default: return;
  }
  // Both conditions must clear: a window that was minimised and lost its focus stays paused after
  // it is restored, until the focus comes back.
  engine_.SetPaused(minimised_ || !focused_);
}

void DesktopEvents::HandleKey(const SDL_Event& e) {
  const SDL_Keycode key = e.key.keysym.sym;
  // A held key repeats its key-down, which would flip the window back and forth.
  if (key == SDLK_F11 && !e.key.repeat) {
    window_.ToggleFullscreen();
    resized_ = true;
    return;
  }
  // Repeats pass here, so holding Backspace goes on pressing it. Other keys fall through, so
  // Escape is still the back key while typing.
  if (EventSystem::current().focusedInputField()) {
    if (key == SDLK_BACKSPACE) return EventSystem::current().PressBackspace();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return EventSystem::current().Submit();
  }
  if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !e.key.repeat) Input::QueueBackKey();
}

// Mouse positions come in window points and are scaled to pixels before the flip. With a 540 x 960
// window and a 1080 x 1920 drawable, (100, 200) becomes (200, 1920 - 400) = (200, 1520).
void DesktopEvents::Pointer(int type, float windowX, float windowY) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  window_.WindowSize(ww, wh);
  window_.DrawableSize(dw, dh);
  // The floor of 1 avoids a division by zero for a window without a size.
  const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
  // SDL counts rows from the top; the engine's screen points count from the bottom.
  QueueInColumn(type, {windowX * sx, static_cast<float>(dh) - windowY * sy}, dw, dh, PointerEvent::Device::Mouse);
}

// SDL gives touches as fractions of the window, so the drawable size is enough: (0.25, 0.25) on
// 1080 x 1920 becomes (270, 1440).
void DesktopEvents::Finger(int type, float normalizedX, float normalizedY) {
  int dw = 1, dh = 1;
  window_.DrawableSize(dw, dh);
  QueueInColumn(type, {normalizedX * static_cast<float>(dw), (1 - normalizedY) * static_cast<float>(dh)}, dw, dh,
                PointerEvent::Device::Touch);
}

// The game's screen is the window's 9:16 column: a point is measured from the column's corner.
void DesktopEvents::QueueInColumn(int type, Vector2 drawablePoint, int drawableWidth, int drawableHeight,
                                  PointerEvent::Device device) {
  // Points beside the column are queued as well, with a negative x on its left, so a drag that
  // leaves the column keeps reporting.
  const PixelRect column = GameColumn(drawableWidth, drawableHeight);
  Input::QueuePointer(TypeOf(type),
                      {drawablePoint.x - static_cast<float>(column.x), drawablePoint.y - static_cast<float>(column.y)},
                      device);
}

void DesktopEvents::UpdateTextInput() {
  const bool wanted = EventSystem::current().focusedInputField() != nullptr;
  // Comparing with SDL's own state means it is called only on a change.
  if (wanted == static_cast<bool>(SDL_IsTextInputActive())) return;
  wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace sky
