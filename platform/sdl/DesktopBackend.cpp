/*
 * Runs the desktop program from opening the window to the exit code. RunDesktop takes the current
 * engine or makes one, opens the window with its GL context, builds the renderer and hands over to
 * one of two loops. The screenshot loop steps the engine by a fixed time into an offscreen target
 * and writes a PNG; the windowed loop polls events, steps by measured time, draws and swaps. Both
 * set the Screen to the game column before the scene starts, so start-up code already sees the
 * right size. The renderer must be gone before the window is.
 */
#include "platform/sdl/DesktopBackend.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LoopSettings.h"
#include "platform/core/QuitSignal.h"
#include "platform/gl/ColumnTarget.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Renderer.h"
#include "platform/render/GameColumn.h"
#include "platform/render/Screen.h"
#include "platform/sdl/DesktopDevice.h"
#include "platform/sdl/DesktopEvents.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/ProcessClock.h"
#include "platform/sdl/audio/OpenAlAudio.h"

namespace sky {
namespace {

// The upper bound of one paused wait, so the loop still redraws and checks for a quit signal about
// ten times a second when no event comes.
constexpr int kPausedWaitMs = 100;

// Only differences between two readings mean anything, as the counter's zero is arbitrary.
double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// onStart comes before the load, so it can set up what the scene needs.
void StartScene(Engine& engine, const DesktopOptions& options) {
  if (options.onStart) options.onStart();
  if (!options.scene.empty()) engine.LoadScene(options.scene);
}

// Screenshot mode: fixed steps into an offscreen target of the asked pixel size, then the PNG.
int RunScreenshot(Engine& engine, Renderer& renderer, const DesktopOptions& options) {
  gl::Framebuffer target(options.width, options.height);
  if (!target.complete()) return 1;
  const PixelRect column = GameColumn(target.width(), target.height());
  Screen::SetResolution(column.width, column.height);
  StartScene(engine, options);
  // A count of 0 or less still gives one frame. A quit asked for by the game ends the loop early,
  // and the target is then written as it stands.
  const int frames = std::max(1, options.screenshotFrames);
  gl::ColumnTarget frame;
  for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
    engine.Frame(kFixedStep);
    const PixelRect drawn = frame.Begin(&target, target.width(), target.height());
    renderer.Render(engine, drawn.width, drawn.height);
    frame.End();
  }
  const RgbaImage image = target.Read();
  gl::Framebuffer::BindDefault();
  if (!WritePng(image, options.screenshotPath)) return 1;
  Debug::Log("Screenshot written to " + options.screenshotPath);
  return 0;
}

// Returns 0 whichever condition ended the loop. A pass while paused still draws and swaps, only
// the engine's step is left out.
int RunWindowed(Engine& engine, GlWindow& window, Renderer& renderer, const DesktopOptions& options) {
  DesktopEvents events(engine, window);
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  const auto setScreen = [&] {
    const PixelRect column = GameColumn(width, height);
    Screen::SetResolution(column.width, column.height);
  };
  setScreen();
  gl::ColumnTarget target;
  StartScene(engine, options);
  ScreenSaverGuard screenSaver;
  double previous = Now();
  bool firstFrame = true;
  for (int frame = 0; !engine.quitRequested() && !events.closed() && !QuitSignalReceived();) {
    if (engine.paused()) {
      // Nothing moves while paused; keep the picture and wait for the window to come back.
      events.WaitAndPoll(kPausedWaitMs);
      // Moving the mark along keeps the paused time out of the first step after the pause.
      previous = Now();
    } else {
      events.Poll();
      if (events.closed() || engine.quitRequested()) break;
      window.DrawableSize(width, height);
      setScreen();
      const double now = Now();
      // After a stall of several seconds the game moves on by kLongestStep only, so it slows down
      // rather than jumps.
      engine.Frame(std::clamp(now - previous, 0.0, kLongestStep));
      previous = now;
      ++frame;
    }
    screenSaver.Update();
    // The paused branch has not read the size, and the window can change while paused.
    window.DrawableSize(width, height);
    const PixelRect column = target.Begin(nullptr, width, height);
    renderer.Render(engine, column.width, column.height);
    target.End();
    window.Swap();
    if (firstFrame && options.reportStartupTime)
      Debug::Log("First frame presented " + std::to_string(SecondsSinceProcessStart()) + " s after process start");
    firstFrame = false;
    // Only stepped frames count, so passes spent paused do not use up the limit.
    if (options.frames > 0 && frame >= options.frames) break;
  }
  // A quit signal or the frame limit ends the loop without telling the engine, so it is told here.
  if (!engine.quitRequested()) engine.Quit();
  return 0;
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
  // The app normally makes the engine; a bare call still gets one for the run.
  std::optional<Engine> ownEngine;
  if (!Engine::HasCurrent()) ownEngine.emplace();
  Engine& engine = Engine::Current();

  const bool screenshot = !options.screenshotPath.empty();
  GlWindowOptions windowOptions;
  windowOptions.title = options.title;
  windowOptions.width = std::max(1, options.width);
  windowOptions.height = std::max(1, options.height);
  // In screenshot mode the window only lends its GL context: the picture's size comes from the
  // offscreen target, and nothing is swapped, so vsync has no use.
  windowOptions.fullscreen = options.fullscreen && !screenshot;
  windowOptions.hidden = screenshot;
  windowOptions.vsync = options.vsync && !screenshot;
  windowOptions.iconSize = options.iconSize;
  windowOptions.iconPixels = options.iconPixels;
  auto window = GlWindow::Open(windowOptions);
  if (!window) return 1;
  int code = 0;
  {
    Renderer renderer;
    if (!renderer.ready()) {
      Debug::LogError("The renderer cannot start: its shaders do not build");
      code = 1;
    } else {
      if (screenshot) {
        code = RunScreenshot(engine, renderer, options);
      } else {
        AudioDevice::Set(std::make_unique<OpenAlAudio>());
        InstallDesktopUrlOpener();
        code = RunWindowed(engine, *window, renderer, options);
        AudioDevice::Set(nullptr);  // close the sound device while the program still runs normally
      }
    }
  }  // GL objects go before their context
  window.reset();
  return code;
}

}  // namespace sky
