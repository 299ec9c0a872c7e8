/*
 * Fills in a collider's shape fields through chainable setters and ties its lifetime to the
 * physics service, registering on construction and unregistering on destruction.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider& Collider::Box(const glm::vec3& fullSize, const glm::vec3& offset) {
  shape = Shape::Box;
  size = fullSize;
  center = offset;
  return *this;
}

Collider& Collider::Capsule(float capsuleRadius, float capsuleHeight, const glm::vec3& offset) {
  shape = Shape::Capsule;
  radius = capsuleRadius;
  height = capsuleHeight;
  center = offset;
  return *this;
}

Collider& Collider::Sphere(float sphereRadius, const glm::vec3& offset) {
  shape = Shape::Sphere;
  radius = sphereRadius;
  center = offset;
  return *this;
}

// In a world without a physics service the pointer stays null and the collider is never
// registered. The pointer is kept so the destructor need not go through the object and scene
// again; the service must therefore outlive the collider.
void Collider::OnConstruct() {
  // A collider takes part in the physics of the world its object lives in.
  physics_ = GetObject().GetScene().GetWorld().Find<Physics>();
  if (physics_) physics_->Register(*this);
}

Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

namespace {
// Makes these four fields reachable by name; shape, size and center are not in the list.
const auto reflectedCollider = Reflect<Collider>("Collider")
                                   .Field("isTrigger", &Collider::isTrigger)
                                   .Field("radius", &Collider::radius)
                                   .Field("height", &Collider::height)
                                   .Field("friction", &Collider::friction);
}

}  // namespace engine
