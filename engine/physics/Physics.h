#pragma once
// The physics world of the scene being played: fixed steps of the engine's physics step length,
// the same result for the same input on every run (no random draws, no clock). Bodies, static
// colliders and trigger volumes are the Collider and RigidBody components of the current scene's
// shown objects; hidden objects and other scenes take no part.
#include <glm/glm.hpp>
#include <memory>
#include <optional>

namespace engine {

class Collider;
class Scene;
class Vehicle;

class Physics {
 public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  // One step of `dt` seconds over the objects of `scene`: game-side moves in, simulation,
  // bodies' places and velocities out, then trigger enter and exit events to the components.
  void Step(Scene* scene, double dt);

  // Colliders taking part in the last step.
  size_t ActiveCount() const;

  // The nearest static collider on the way from `from` to `to`, as the share of the way (0 to 1)
  // at which it is met; none when the way is clear. Moving bodies and trigger volumes are not
  // seen, so a camera can look past the character it follows.
  std::optional<float> CastStatic(glm::vec3 from, glm::vec3 to) const;

 private:
  friend class Collider;
  friend class Vehicle;
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Vehicle& vehicle);
  void Unregister(Vehicle& vehicle);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
