#pragma once
// A free-flying camera: the movement axes move it along its own axes, Space and Left Shift lift
// and lower it, the pointer turns it; it never rolls.
#include "engine/core/Component.h"

namespace portlot {

class CameraController : public engine::Component {
 public:
  float speed = 0.0f;         // units per second
  float xSensitivity = 0.0f;  // degrees of yaw per unit of sideways pointer movement
  float ySensitivity = 0.0f;  // degrees of pitch per unit of upward pointer movement

  void OnFrame() override;
};

}  // namespace portlot
