#pragma once
// Turns the window's events (keyboard, mouse, touch, gamepad) into the engine's input: keys and
// the axes "Horizontal", "Vertical", "Mouse X", "Mouse Y"; and into the interface's pointer.
// A pointer that goes down on an interface element belongs to the interface until it is lifted;
// one that goes down on the on-screen stick drags the stick; anywhere else it turns the camera.
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/ui/ImGuiDraw.h"

union SDL_Event;

namespace engine::platform {

// The on-screen stick as the pump sees it: does a point fall on it, and where is it dragged.
struct StickHooks {
  std::function<bool(glm::vec2)> hit;
  std::function<void(glm::vec2)> drag;  // pointer position in pixels
  std::function<void()> release;
  std::function<void(glm::vec2)> gamepad;  // the left stick or the movement keys, x right and y up, -1..1
};

class EventPump {
 public:
  EventPump();
  ~EventPump();

  // Reads every waiting event into `input`; the interface's share lands in Ui(). `takesPointer`
  // says whether a point lies on an interface element. False when the player closed the window.
  bool Pump(Input& input, const std::function<bool(glm::vec2)>& takesPointer, const StickHooks& stick, bool typing);
  // One event; the pump keeps the state between events. False on quit.
  bool Handle(const SDL_Event& e, Input& input, const std::function<bool(glm::vec2)>& takesPointer,
              const StickHooks& stick);
  const UiInput& Ui() const { return ui_; }
  // A pointer (the mouse, or a finger by its id) going down, moving and lifting, in pixels. Events
  // arrive here; tests and scripted play may call them directly.
  void Down(long id, glm::vec2 at, const std::function<bool(glm::vec2)>& takesPointer, const StickHooks& stick);
  void Move(long id, glm::vec2 at, const StickHooks& stick);
  void Up(long id, const StickHooks& stick);
  // Ends a frame of pointer input: the camera drag becomes "Mouse X"/"Mouse Y" for a screen of
  // that size, and the per-frame parts of the interface's input start afresh.
  void EndPointerFrame(Input& input, glm::ivec2 screen);
  // The movement keys held (W A S D, the arrows) push the on-screen stick; without them the
  // gamepad's left stick does. Called at the end of Pump.
  void SteerStick(const Input& input, const StickHooks& stick);
  // Pixels of window coordinates per drawable pixel (HiDPI screens).
  void SetPixelScale(glm::vec2 scale) { pixelScale_ = scale; }

 private:
  enum class Owner { Ui, Stick, Camera };
  struct Pointer {
    Owner owner;
    glm::vec2 at;
  };
  UiInput ui_;
  std::map<long, Pointer> pointers_;
  glm::vec2 cameraDrag_{0.0f};
  glm::vec2 pixelScale_{1.0f};
  glm::vec2 leftStick_{0.0f}, rightStick_{0.0f};
  bool gamepadRun_ = false;
  uint64_t serial_ = 0;
  bool typing_ = false;
  void* controller_ = nullptr;
  int screenW_ = 1, screenH_ = 1;
};

}  // namespace engine::platform
