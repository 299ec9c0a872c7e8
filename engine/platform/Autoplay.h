#pragma once
// The hands of a player who plays by itself in the window: what it decides (hold the on-screen
// stick this way, press that button) becomes the window events a person would make: a mouse
// drag on the stick and a click on the button where it is drawn, so they travel the same road
// as real input.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ImGuiDraw.h"

namespace engine::platform {

class Autoplay {
 public:
  // Once a frame, before the events are pumped: `drawn` is what the last frame drew; `stick` is
  // inside the unit disc (x to the right, y up); `press` is the element to click, or null.
  void Step(const std::vector<DrawnElement>& drawn, glm::vec2 stick, const Component* press);
  int ButtonsPressed() const { return pressed_; }

 private:
  bool stickHeld_ = false;
  bool clicking_ = false;
  glm::vec2 stickCentre_{0.0f};
  glm::vec2 clickAt_{0.0f};
  int pressed_ = 0;
};

}  // namespace engine::platform
