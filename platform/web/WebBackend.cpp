#include "platform/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LoopSettings.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/web/DeferredAudio.h"
#include "platform/web/WebEvents.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"

namespace sky {
namespace {

struct WebLoop {
  WebLoop(Engine& e, std::string c) : engine(e), canvas(std::move(c)) {}
  Engine& engine;
  std::string canvas;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<WebEvents> events;
  double previous = 0;
  bool firstFrame = true;
  bool contextLost = false;  // nothing is drawn until the browser gives the context back
  bool stopped = false;
};

WebLoop* theLoop = nullptr;  // lives as long as the page

double NowSeconds() { return emscripten_get_now() / 1000.0; }

// The milliseconds the last frame's game step and drawing took, for the page's measurements.
EM_JS(void, ReportFrameWork, (double milliseconds), { Module.frameWorkMs = milliseconds; });

// The drawing buffer follows the canvas's CSS size times the device pixel ratio, so a high-DPI screen is drawn sharp.
void FitDrawingBuffer(const std::string& canvas, int& width, int& height) {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas.c_str(), &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size(canvas.c_str(), &current[0], &current[1]);
  if (current[0] != width || current[1] != height) emscripten_set_canvas_element_size(canvas.c_str(), width, height);
}

// The page shows its closing screen when the game was left; another tab taking over shows its own.
EM_JS(void, ShowGameLeft, (), {
  if (Module.onGameLeft) Module.onGameLeft();
});

// The game ends on this page: paused (so it saves as when the page is hidden), quit, and the frames stop. A page
// cannot close itself, so it stays, still answering, with the page's own screen over the canvas.
void StopGame(WebLoop& loop) {
  if (loop.stopped) return;
  loop.stopped = true;
  loop.engine.SetPaused(true);
  loop.engine.Quit();
  emscripten_cancel_main_loop();
}

// One animation frame: as the desktop loop, the real time since the previous frame (a stall is not played back as
// one huge step), nothing moves while paused and the picture stays.
void Frame(void*) {
  WebLoop& loop = *theLoop;
  if (loop.engine.quitRequested()) {  // the player left the game
    StopGame(loop);
    ShowGameLeft();
    return;
  }
  int width = 1, height = 1;
  FitDrawingBuffer(loop.canvas, width, height);
  Screen::SetResolution(width, height);
  const double now = NowSeconds();
  if (loop.engine.paused()) {
    loop.previous = now;
  } else {
    loop.engine.Frame(std::clamp(now - loop.previous, 0.0, kLongestStep));
    loop.previous = now;
  }
  // The context goes at once, its event comes later: nothing is drawn on a lost one (that would only raise GL errors).
  if (loop.contextLost || !loop.renderer || emscripten_is_webgl_context_lost(loop.context)) return;
  loop.renderer->Render(loop.engine, width, height);
  ReportFrameWork((NowSeconds() - now) * 1000.0);
  if (loop.firstFrame) {
    loop.firstFrame = false;
    ShowFirstFrame();
  }
}

void StartSound() { StartDeferredAudio(); }

// A lost context (the GPU was reset, the tab's graphics memory reclaimed) makes every GL object void: the renderer
// goes while the context is gone (its deletes are no-ops then) and a new one, with every buffer, texture, shader and
// the glyph atlas made again, comes with the restored context. The game itself runs on meanwhile.
EM_BOOL OnContextLost(int, const void*, void* data) {
  WebLoop& loop = *static_cast<WebLoop*>(data);
  Debug::Log("The WebGL context was lost; the game waits for it to come back");
  loop.contextLost = true;
  loop.renderer.reset();
  return EM_TRUE;  // the page waits for the context to come back
}

EM_BOOL OnContextRestored(int, const void*, void* data) {
  WebLoop& loop = *static_cast<WebLoop*>(data);
  emscripten_webgl_make_context_current(loop.context);
  loop.renderer = std::make_unique<Renderer>();
  if (!loop.renderer->ready()) {
    Debug::LogError("The renderer cannot start again on the restored WebGL context");
    loop.renderer.reset();
    return EM_TRUE;
  }
  loop.contextLost = false;
  Debug::Log("The WebGL context is back; everything is drawn again");
  return EM_TRUE;
}

bool OpenContext(WebLoop& loop) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;  // as the desktop window: the renderer's own edges, no multisampling
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  loop.context = emscripten_webgl_create_context(loop.canvas.c_str(), &attributes);
  if (loop.context <= 0) {
    Debug::LogError("This browser cannot give the game a WebGL 2 context");
    return false;
  }
  emscripten_webgl_make_context_current(loop.context);
  emscripten_set_webglcontextlost_callback(loop.canvas.c_str(), &loop, true, OnContextLost);
  emscripten_set_webglcontextrestored_callback(loop.canvas.c_str(), &loop, true, OnContextRestored);
  return true;
}

void StartLoop() {
  WebLoop& loop = *theLoop;
  loop.previous = NowSeconds();
  emscripten_set_main_loop_arg(Frame, nullptr, 0, false);  // 0: on the browser's animation frames
}

}  // namespace

void RebuildDrawing() {
  if (!theLoop || theLoop->contextLost) return;  // a restored context rebuilds it anyway
  theLoop->renderer.reset();
  theLoop->renderer = std::make_unique<Renderer>();
}

bool RunWeb(const WebOptions& options) {
  theLoop = new WebLoop(Engine::Current(), options.canvas);
  WebLoop& loop = *theLoop;
  if (!OpenContext(loop)) return false;
  loop.renderer = std::make_unique<Renderer>();
  if (!loop.renderer->ready()) {
    Debug::LogError("The renderer cannot start: its shaders do not build");
    return false;
  }
  AudioDevice::Set(std::make_unique<DeferredAudio>());
  InstallWebUrlOpener();
  KeepDataFolderSynced();
  loop.events = std::make_unique<WebEvents>(loop.engine, options.canvas, StartSound);
  int width = 1, height = 1;
  FitDrawingBuffer(loop.canvas, width, height);
  Screen::SetResolution(width, height);  // the first scene is built for the canvas it is shown on
  if (options.start && !options.start()) return false;
  FetchFilesThen(options.filesToFetch ? options.filesToFetch() : std::vector<std::string>{}, StartLoop);
  return true;
}

}  // namespace sky

// Another tab of the page takes the game over (page/tablock.js): this one saves and stops.
extern "C" EMSCRIPTEN_KEEPALIVE void skyloft_web_stop() {
  if (sky::theLoop) sky::StopGame(*sky::theLoop);
}
