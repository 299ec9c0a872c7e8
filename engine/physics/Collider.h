#pragma once
// The shape an object has for the physics world. On an object with a RigidBody it is the body's
// shape; without one it is a static collider (ground, quays, walls, containers) that follows its
// object wherever the game puts it. A trigger collider is a volume that pushes nothing and
// reports bodies entering and leaving it (OnTriggerEnter / OnTriggerExit of the components of
// both objects), after each physics step. Sizes are in world units: the object's scale is not
// applied to its shape.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Physics;

class Collider : public Component {
 public:
  enum class Shape { Box, Capsule, Sphere };

  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};    // box: full size along the object's x, y and z
  float radius = 0.5f;     // capsule and sphere
  float height = 2.0f;     // capsule: end to end, along the object's y
  glm::vec3 center{0.0f};  // offset from the object's origin, in its own axes
  bool isTrigger = false;
  float friction = 0.6f;  // combined with the other surface's by product

  // Set the shape before the first physics step of the scene; it is fixed from then on.
  Collider& Box(const glm::vec3& fullSize, const glm::vec3& offset = glm::vec3(0.0f));
  Collider& Capsule(float capsuleRadius, float capsuleHeight, const glm::vec3& offset = glm::vec3(0.0f));
  Collider& Sphere(float sphereRadius, const glm::vec3& offset = glm::vec3(0.0f));
  Collider& Trigger() {
    isTrigger = true;
    return *this;
  }

  void OnConstruct() override;
  ~Collider() override;

 private:
  Physics* physics_ = nullptr;
};

}  // namespace engine
