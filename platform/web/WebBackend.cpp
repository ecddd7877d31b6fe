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

// One animation frame: as the desktop loop, the real time since the previous frame (a stall is not played back as
// one huge step), nothing moves while paused and the picture stays.
void Frame(void*) {
  WebLoop& loop = *theLoop;
  int width = 1, height = 1;
  FitDrawingBuffer(loop.canvas, width, height);
  Screen::SetResolution(width, height);
  const double now = NowSeconds();
  if (loop.engine.paused()) {
    loop.previous = now;
  } else if (!loop.engine.quitRequested()) {
    loop.engine.Frame(std::clamp(now - loop.previous, 0.0, kLongestStep));
    loop.previous = now;
  }
  loop.renderer->Render(loop.engine, width, height);
  ReportFrameWork((NowSeconds() - now) * 1000.0);
  if (loop.firstFrame) {
    loop.firstFrame = false;
    ShowFirstFrame();
  }
}

void StartSound() { StartDeferredAudio(); }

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
  return true;
}

void StartLoop() {
  WebLoop& loop = *theLoop;
  loop.previous = NowSeconds();
  emscripten_set_main_loop_arg(Frame, nullptr, 0, false);  // 0: on the browser's animation frames
}

}  // namespace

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
