/*
 * Opens an SDL window with an OpenGL ES 3.0 context and wraps what the loop needs from it: sizes,
 * fullscreen and the buffer swap. The order in Open matters: video must run before GL attributes
 * are set, and the attributes must be set before the window and context that use them are created.
 * A GlWindow is handed out only when both exist; on an earlier return its destructor frees what
 * was made so far.
 */
#include "platform/sdl/GlWindow.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace sky {
namespace {

// SDL is shared by every window of the process; video is started once and stays up.
bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  // The reverse is off too, or a mouse press would also come in as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Asks X11 window managers not to switch compositing off for this window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Makes Android's back button arrive as a key instead of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Debug::LogError(std::string("Cannot start the video system: ") + SDL_GetError());
    return false;
  }
  return true;
}

// A window without an icon keeps the window manager's default; one of the wrong size is refused, never read past.
void SetIcon(SDL_Window* window, const GlWindowOptions& options) {
  const int side = options.iconSize;
  // Four bytes a pixel: a side of 64 needs 64 * 64 * 4 = 16384 bytes. The cast comes first so that
  // the product is worked out in size_t.
  if (side <= 0 || options.iconPixels.size() != static_cast<std::size_t>(side) * side * 4) return;
  // The surface borrows the pixels without copying them. SDL_SetWindowIcon keeps its own copy, so
  // the surface can be freed right after it.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.iconPixels.data()), side,
                                                         side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    Debug::LogWarning(std::string("The window goes without its icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options) {
  if (!StartVideo()) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    Debug::LogError(std::string("Cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  SetIcon(w->window_, options);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    Debug::LogError(std::string("Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Adaptive vsync where the driver has it, else plain vsync; without vsync the loop still runs.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // A driver may wait for vsync by default, so no waiting has to be asked for.
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  w->fullscreen_ = options.fullscreen;
  return w;
}

// The context goes before the window it was made on. Either may be null when Open stopped
// half-way, and SDL's video stays up for other windows.
GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void GlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void GlWindow::ToggleFullscreen() {
  // This mode keeps the desktop's resolution, so only the window's size changes, and callers must
  // read the sizes again afterwards.
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace sky
