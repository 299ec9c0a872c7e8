#pragma once
// Scripted hands for long unattended runs: every few seconds it pushes the window events a
// player would make (drag the stick, drag the camera with a finger, hold W and Left Shift,
// jump, press the buttons on screen in turn), so they travel the same road as real input.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ImGuiDraw.h"

namespace engine::platform {

class Autoplay {
 public:
  // Once a frame: `time` in seconds since the start, the drawable size, what was drawn.
  void Step(double time, glm::ivec2 size, const std::vector<DrawnElement>& drawn);
  int ButtonsPressed() const { return pressed_; }

 private:
  int phase_ = -1;
  double cycleStart_ = 0.0;
  size_t nextButton_ = 0;
  int pressed_ = 0;
  glm::vec2 stickCentre_{0.0f};
  float stickRadius_ = 0.0f;
  glm::vec2 clickAt_{-1.0f};
};

}  // namespace engine::platform
