/*
 * Hands SDL events built by the tests straight to DesktopEvents::Handle, without going through
 * SDL's queue, and reads the outcome from Input and the Engine. Pointer and key state is read
 * after an engine.Frame, whereas pausing and closing are checked right after Handle.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/sdl/DesktopEvents.h"
#include "platform/sdl/GlWindow.h"

namespace sky {
namespace {

// SDL events as the window would deliver them, turned into the engine's input and lifecycle.
class DesktopEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlWindowOptions options;
    options.hidden = true;
    options.width = 270;
    options.height = 480;
    window = GlWindow::Open(options);
    ASSERT_NE(window, nullptr) << "no window (run under xvfb-run)";
    // Built here and not with the fixture because it needs an open window; the ASSERT above
    // returns before a null one is dereferenced.
    events.emplace(engine, *window);
  }
  SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    // SDL_Event is a union: a motion event shares its storage with the button fields, so its
    // position is written through its own member.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    }
    return e;
  }
  SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
  }

  // Destroyed in reverse order: the events first, then the window and the engine they were given.
  Engine engine;
  std::unique_ptr<GlWindow> window;
  std::optional<DesktopEvents> events;
};

TEST_F(DesktopEventsTest, MouseBecomesThePointerWithTheOriginAtTheBottomLeft) {
  int w = 0, h = 0;
  // The drawable can have more pixels than the window has units, so the expected positions are
  // scaled by its real size. SDL counts y from the top and the engine from the bottom: with a 270
  // x 480 drawable, (10, 20) becomes (10, 460).
  window->DrawableSize(w, h);
  events->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  // Press and release arrive before the same frame, yet must show in two successive frames, each
  // with its own position; otherwise a quick tap would be lost.
  events->Handle(Mouse(SDL_MOUSEBUTTONUP, 30, 40));
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vector3(10.f * w / 270, h - 20.f * h / 480, 0));
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_EQ(Input::pointerPosition(), Vector3(30.f * w / 270, h - 40.f * h / 480, 0));
}

TEST_F(DesktopEventsTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
  for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    events->Handle(Key(key));
    engine.Frame(1 / 60.0);
    EXPECT_TRUE(Input::BackKeyDown()) << key;
    // No new event before this frame: the key counts as pressed for one frame only.
    engine.Frame(1 / 60.0);
    EXPECT_FALSE(Input::BackKeyDown());
  }
}

TEST_F(DesktopEventsTest, FocusLossAndMinimisingPauseClosingQuits) {
  events->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(engine.paused());
  events->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(engine.paused());
  events->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(engine.paused());
  events->Handle(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(engine.paused());
  // Closing is seen in two places, by the handler and as a quit request to the engine.
  events->Handle(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(events->closed());
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
}  // namespace sky
