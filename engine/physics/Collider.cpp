#include "engine/physics/Collider.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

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

void Collider::OnConstruct() {
  if (!Engine::Exists()) return;
  physics_ = &Engine::Current().physics;
  physics_->Register(*this);
}

Collider::~Collider() {
  if (physics_) physics_->Unregister(*this);
}

namespace {
const auto reg = Reflect<Collider>("Collider")
                     .Field("isTrigger", &Collider::isTrigger)
                     .Field("radius", &Collider::radius)
                     .Field("height", &Collider::height)
                     .Field("friction", &Collider::friction);
}

}  // namespace engine
