/*
 * Sorts pushes on a body by mode: forces pile up in force_ until a physics step, while the other
 * two modes change velocity at once.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>

#include "engine/core/Reflection.h"

namespace engine {

void RigidBody::AddForce(const glm::vec3& force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Impulse:
      // The floor keeps a mass of zero from dividing by zero: an impulse of 2 then adds 2000.
      velocity += force / std::max(mass, 0.001f);
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

namespace {
const auto reflectedRigidBody = Reflect<RigidBody>("RigidBody")
                                    .Field("mass", &RigidBody::mass)
                                    .Field("useGravity", &RigidBody::useGravity)
                                    .Field("freezeRotation", &RigidBody::freezeRotation);
}

}  // namespace engine
