#pragma once
// A car on the physics world's vehicle model: a chassis body held up by suspended wheels that
// cast rays down to the ground. The chassis is the RigidBody with its (first solid) Collider on
// the same object. The game sets the controls (engine force, brakes, steering) between steps;
// each physics step applies them through the wheels' grip and reports back the speed and which
// wheels touch the ground. Forward is the object's +z, right its +x, up its +y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Physics;

class Vehicle : public Component {
 public:
  struct Wheel {
    glm::vec3 connection{0.0f};  // where its suspension meets the chassis, in the object's axes
    float radius = 0.35f;
    bool steered = false;  // turns with the steering
    bool driven = false;   // takes a share of the engine force
  };

  std::vector<Wheel> wheels;
  // Suspension and grip. Stiffness, damping and compression are per unit of the chassis' mass,
  // so a heavier car sits as high as a light one.
  float suspensionRest = 0.35f;  // metres of travel below the connection at rest
  float suspensionStiffness = 30.0f;
  float suspensionDamping = 2.3f;
  float suspensionCompression = 4.4f;
  float maxSuspensionTravel = 0.3f;  // metres
  float frictionSlip = 2.5f;         // grip of the tyres: higher holds the road longer
  float rollInfluence = 0.1f;        // how much cornering leans the chassis (0 none, 1 full)

  // The controls, taken at every physics step.
  float engineForce = 0.0f;  // newtons, shared by the driven wheels; negative drives backward
  float brake = 0.0f;        // newtons of braking, shared by all wheels; an engine force overrides it
  float steering = 0.0f;     // radians; positive turns right

  void OnConstruct() override;
  ~Vehicle() override;

  // As of the last physics step: metres per second along the car's forward (negative when
  // rolling backward), and how many wheels touch the ground.
  float ForwardSpeed() const { return forwardSpeed_; }
  int WheelsOnGround() const { return wheelsOnGround_; }
  // A wheel's centre and turn in the world, for drawing it.
  glm::vec3 WheelPosition(size_t i) const { return i < wheelPoses_.size() ? wheelPoses_[i].position : glm::vec3(0.0f); }
  glm::quat WheelRotation(size_t i) const {
    return i < wheelPoses_.size() ? wheelPoses_[i].rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }

 private:
  friend class Physics;
  struct WheelPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  Physics* physics_ = nullptr;
  float forwardSpeed_ = 0.0f;
  int wheelsOnGround_ = 0;
  std::vector<WheelPose> wheelPoses_;
};

}  // namespace engine
