#pragma once
// The player's car in the driving scene, steered with the same inputs as the walking character:
// the on-screen stick (which a gamepad's left stick also moves) or, when it is let go, the
// movement axes that W A S D and the arrow keys give. Forward on the stick accelerates, back
// brakes and then reverses, sideways steers; Space is the handbrake. The engine fades out
// toward the top speed, and a car left alone rolls to a stop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Vehicle.h"
#include "engine/ui/Joystick.h"

namespace portlot {

class CarDrive : public engine::Component {
 public:
  engine::Ref<engine::Vehicle> car;
  engine::Ref<engine::FixedJoystick> FixedJoystick;
  float engineForce = 0.0f;   // newtons at full throttle from standstill
  float reverseForce = 0.0f;  // newtons at full reverse
  float brakeForce = 0.0f;    // newtons at full brake
  float coastBrake = 0.0f;    // newtons that slow a car with no throttle
  float topSpeed = 1.0f;      // metres per second where the engine gives no more
  float maxSteer = 0.0f;      // radians of wheel turn at a standstill
  float steerFalloff = 1.0f;  // metres per second at which the turn is halved
  float steerRate = 1.0f;     // radians per second the wheels turn toward the wanted angle
  float throttle = 0.0f;      // the last input read, -1 to 1
  float steer = 0.0f;         // the last input read, -1 to 1
  float speed = 0.0f;         // the car's forward speed as of the last step, metres per second

  void OnPhysicsStep() override;
};

}  // namespace portlot
