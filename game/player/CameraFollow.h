#pragma once
// A chase camera: keeps the offset it had from the followed object when the scene started,
// measured in world axes (it stays on the same side whichever way the object faces), glides
// toward it and turns smoothly to look at the object.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace portlot {

class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Object> carTransform;
  float followSpeed = 2.0f;  // 1..10, per second
  float lookSpeed = 5.0f;    // 1..10, per second

  void OnCreate() override;
  void OnPhysicsStep() override;

  // The follow offset fixed at creation: the camera's start minus the object's start.
  const glm::vec3& Offset() const { return absoluteInitCameraPosition; }

 private:
  glm::vec3 initialCameraPosition{0.0f};
  glm::vec3 initialCarPosition{0.0f};
  glm::vec3 absoluteInitCameraPosition{0.0f};
};

}  // namespace portlot
