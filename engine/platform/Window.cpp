/*
 * Creates an SDL window with its OpenGL context and ties both to one owning object. Open starts
 * the video system if needed, turns down a driver that shows nothing, sets the context attributes,
 * then makes the window, the context and the swap setting in that order. A failure on the way
 * fills in the error and returns null.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <cstdlib>
#include <string>

namespace engine::platform {

void UseOffscreenDriver() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  // Takes effect only if set before the video system starts, since that is when SDL picks its
  // driver. An empty variable counts as unset.
  if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // A window nobody can see is no window: without a display SDL may fall back to drawing
  // offscreen, which only screenshots and tests ask for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A visible window gets an unseen driver only if the environment names that very one: "dummy" is
  // refused when the variable says "offscreen".
  if (!options.hidden && driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
      !(asked && std::string(asked) == driver)) {
    error = "there is no display to open a window on";
    return nullptr;
  }
  // These attributes are global to SDL and outlast a window, so an earlier ES request is cleared
  // here; they must be set before the window is created.
  SDL_GL_ResetAttributes();
  if (options.api == render::GlApi::Es30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
  if (!w) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(w);
  if (!context) {
    error = std::string("cannot create an ") + render::ApiName(options.api) + " context: " + SDL_GetError();
    // No Window object owns the handle yet, so its destructor cannot release it.
    SDL_DestroyWindow(w);
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->window_ = w;
  window->context_ = context;
  window->api_ = options.api;
  window->hidden_ = options.hidden;
#ifdef __EMSCRIPTEN__
  // The browser shows each animation frame when it ends: there is no swap to wait for, and the
  // swap interval would change how the page's frames are called.
  window->vsync_ = false;
#else
  // The interval applies to the current context, which is the one just created. If the driver
  // refuses it, vsync_ stays false.
  window->vsync_ = options.vsync && !options.hidden && SDL_GL_SetSwapInterval(1) == 0;
  if (!window->vsync_) SDL_GL_SetSwapInterval(0);
#endif
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

// In pixels, which on a HiDPI screen can exceed Size(): a window 1280 wide at double density is
// 2560 here.
glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::SetSyncToDisplay(bool sync) {
#ifdef __EMSCRIPTEN__
  return;  // the browser's animation frame paces the page
#endif
  // After a refused request vsync_ is still false, so asking again tries again. This window's
  // context must be current for the interval to reach it.
  if (hidden_ || sync == vsync_) return;
  if (!sync) {
    SDL_GL_SetSwapInterval(0);
    vsync_ = false;
  } else {
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  }
}

std::string Window::Describe() const {
  // Both strings describe whichever context is current, while the API name is this window's own.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(render::ApiName(api_)) + " (" + (version ? version : "?") + ") on " + (renderer ? renderer : "?");
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

}  // namespace engine::platform
