#pragma once
// The game's window: SDL2 with an OpenGL context (3.3 core on the desktop, ES 3.0 as on a
// phone). Hidden windows on SDL's offscreen driver serve screenshots and tests with no display.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"

struct SDL_Window;

namespace engine::platform {

struct WindowOptions {
  std::string title = "Portlot";
  int width = 1280;
  int height = 720;
  render::GlApi api = render::GlApi::Desktop33;
  bool hidden = false;  // offscreen rendering: no window is shown
  bool vsync = true;
};

class Window {
 public:
  // Opens the window and makes its context current; nullptr and `error` when it cannot.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Swap();
  // Draws into this window from now on (when another window drew last).
  void MakeCurrent();
  glm::ivec2 DrawableSize() const;
  glm::ivec2 Size() const;
  render::GlApi Api() const { return api_; }
  // Whether the buffer swap waits for the display (so the display paces the frames).
  bool SyncedToDisplay() const { return vsync_; }
  // Follow the display (swap waits for it) or not (the loop paces itself).
  void SetSyncToDisplay(bool sync);
  // "OpenGL 3.3 core on llvmpipe (...)", for the log.
  std::string Describe() const;
  // The display's refresh rate in frames per second (60 when it does not say).
  int RefreshRate() const;
  SDL_Window* Handle() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  render::GlApi api_ = render::GlApi::Desktop33;
  bool vsync_ = false;
  bool hidden_ = false;
};

// Makes SDL use its offscreen (EGL) driver unless a driver is already chosen, so that drawing
// needs no display. Call before the first window opens.
void UseOffscreenDriver();

}  // namespace engine::platform
