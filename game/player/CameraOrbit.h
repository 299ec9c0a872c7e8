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

  // Looking over the character's head for a while (the reveal: the car behind the worker is
  // seen): the camera rises and looks down more, then comes back. Only the view changes, never
  // its heading, so the character still walks where the player steers.
  static constexpr float kLookOverPitch = 20.0f;  // degrees more, at the full rise
  static constexpr float kLookOverHeight = 1.6f;  // metres higher
  static constexpr float kLookOverSpeed = 2.5f;   // of the rise, per second, up and down
  void LookOver(double seconds);
  float lookingOver = 0.0f;  // how far the camera has risen: 0 behind the character, 1 risen

  static constexpr float kClearance = 0.3f;   // kept between the camera and a wall behind it
  static constexpr float kHideWithin = 1.0f;  // nearer the pivot than this, the character is hidden

  void OnCreate() override { Place(); }
  void OnFrame() override;

 private:
  void Place();

  bool hidTarget_ = false;   // the character's look was switched off by this camera
  double overUntil_ = -1.0;  // game time until which the camera looks over the character
};

}  // namespace portlot
