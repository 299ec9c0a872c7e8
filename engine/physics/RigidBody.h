#pragma once
// A body the physics world moves: gravity, velocity, angular velocity, forces and impulses. Its
// shape is the (first solid) Collider on the same object. Between steps the velocities are plain
// values the game reads and sets; each physics step takes them, moves the body and puts the
// result back, with the object's position and orientation. Moving the object from game code
// (a teleport) moves the body with it.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class ForceMode {
  Force,           // newtons, spread over the next physics step
  Impulse,         // an instantaneous change of momentum
  VelocityChange,  // an instantaneous change of velocity, whatever the mass
};

class RigidBody : public Component {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  bool freezeRotation = false;  // collisions never turn it; the game sets its orientation
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};  // radians per second

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

 private:
  friend class Physics;
  glm::vec3 force_{0.0f};  // forces waiting for the next step
};

}  // namespace engine
