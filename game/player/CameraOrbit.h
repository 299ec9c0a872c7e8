#pragma once
// The yard camera: it rides behind and above the character at a fixed distance and turns around
// it when the player drags on the screen (the pointer axes) or pushes the gamepad's right stick
// (the look axes). It never turns by itself, so the character, which faces the camera's
// heading, walks where the player steers.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace portlot {

class CameraOrbit : public engine::Component {
 public:
  engine::Ref<engine::Object> target;
  float distance = 5.5f;          // from the point it looks at
  float height = 1.5f;            // of that point above the character's feet
  float yaw = 0.0f;               // degrees, 0 looks along +Z
  float pitch = 18.0f;            // degrees, positive looks down
  float dragSensitivity = 0.15f;  // degrees per unit of pointer movement (reference pixels)
  float stickSpeed = 120.0f;      // degrees per second at full right stick
  float minPitch = -10.0f;
  float maxPitch = 70.0f;

  static constexpr float kClearance = 0.3f;   // kept between the camera and a wall behind it
  static constexpr float kHideWithin = 1.0f;  // nearer the pivot than this, the character is hidden

  void OnCreate() override { Place(); }
  void OnFrame() override;

 private:
  void Place();

  bool hidTarget_ = false;  // the character's look was switched off by this camera
};

}  // namespace portlot
