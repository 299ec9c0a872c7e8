/*
 * Turns the player's input into engine force, brake and steering on each physics step. The
 * throttle and the measured forward speed together choose between driving, braking and coasting,
 * and the steering angle moves a limited amount toward its target. The inputs and speed used are
 * left in throttle, steer and speed for others to read.
 */
#include "game/race/CarDrive.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

namespace {
// Below this the car counts as standing: back on the stick reverses instead of braking.
constexpr float kStandingSpeed = 0.5f;
}  // namespace

void CarDrive::OnPhysicsStep() {
  if (!car) return;
  const engine::Input& input = engine::GetInput();
  const float dt = static_cast<float>(engine::Time::kFixedStep);
  float h = FixedJoystick ? FixedJoystick->Horizontal() : 0.0f;
  float v = FixedJoystick ? FixedJoystick->Vertical() : 0.0f;
  // The stick wins as a whole: the axes are read when both its values are exactly zero, so the two
  // sources do not mix within a step.
  if (h == 0.0f && v == 0.0f) {
    h = std::clamp(input.GetAxis(engine::kAxisHorizontal), -1.0f, 1.0f);
    v = std::clamp(input.GetAxis(engine::kAxisVertical), -1.0f, 1.0f);
  }
  throttle = v;
  steer = h;

  speed = car->ForwardSpeed();
  float force = 0.0f, brake = 0.0f;
  // With topSpeed 20, full stick at speed 10 gives half of engineForce, and at 20 or more none.
  if (v > 0.0f) {
    if (speed < -kStandingSpeed)
      brake = brakeForce * v;  // rolling back: stop first
    else
      force = engineForce * v * std::max(0.0f, 1.0f - speed / topSpeed);
  } else if (v < 0.0f) {
    // Reverse fades out at 30 percent of topSpeed: with topSpeed 20 the force reaches zero at -6.
    // The force is negative because v is.
    if (speed > kStandingSpeed)
      brake = brakeForce * -v;
    else
      force = reverseForce * v * std::max(0.0f, 1.0f + speed / (topSpeed * 0.3f));
  } else {
    brake = coastBrake;
  }
  // Comes after the stick's choice so that it overrides it.
  if (input.GetKey(engine::Key::Space)) {
    force = 0.0f;
    brake = brakeForce;
  }
  car->engineForce = force;
  car->brake = force != 0.0f ? 0.0f : brake;

  // Full lock at a crawl, a gentler turn the faster the car goes.
  const float wanted = h * maxSteer / (1.0f + std::abs(speed) / steerFalloff);
  // With steerRate 2 and a step of 0.02 s, the wheels turn at most 0.04 radians per step.
  const float step = steerRate * dt;
  car->steering += std::clamp(wanted - car->steering, -step, step);
}

namespace {
const auto reflectedCarDrive = engine::Reflect<CarDrive>("CarDrive")
                                   .Field("car", &CarDrive::car)
                                   .Field("FixedJoystick", &CarDrive::FixedJoystick)
                                   .Field("engineForce", &CarDrive::engineForce)
                                   .Field("reverseForce", &CarDrive::reverseForce)
                                   .Field("brakeForce", &CarDrive::brakeForce)
                                   .Field("coastBrake", &CarDrive::coastBrake)
                                   .Field("topSpeed", &CarDrive::topSpeed)
                                   .Field("maxSteer", &CarDrive::maxSteer)
                                   .Field("steerFalloff", &CarDrive::steerFalloff)
                                   .Field("steerRate", &CarDrive::steerRate)
                                   .Field("throttle", &CarDrive::throttle)
                                   .Field("steer", &CarDrive::steer)
                                   .Field("speed", &CarDrive::speed);
}

}  // namespace portlot
