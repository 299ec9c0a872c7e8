/*
 * Fixes an offset once at creation, then on every physics step turns the camera first and moves it
 * second. The turn therefore starts from the position the previous step left. Both are eased over
 * the fixed step, independent of the frame rate.
 */
#include "game/player/CameraFollow.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/player/Easing.h"

namespace portlot {

void CameraFollow::OnCreate() {
  initialCameraPosition = GetObject().Position();
  if (carTransform) initialCarPosition = carTransform->Position();
  // Camera at (0, 5, -10) and object at (0, 1, 0) give (0, 4, -10); once the object reaches (20,
  // 1, 0), the camera heads for (20, 5, -10).
  absoluteInitCameraPosition = initialCameraPosition - initialCarPosition;
}

void CameraFollow::OnPhysicsStep() {
  if (!carTransform) return;
  const float dt = static_cast<float>(engine::Time::kFixedStep);
  engine::Object& self = GetObject();
  const glm::vec3 target = carTransform->Position();

  // Standing on the object itself there is nothing to look at: keep the orientation.
  const glm::vec3 toTarget = target - self.Position();
  if (glm::dot(toTarget, toTarget) > 1e-12f)
    self.SetRotation(engine::LerpRotation(self.Rotation(), engine::LookRotation(toTarget), EaseFactor(lookSpeed, dt)));
  self.SetPosition(Ease(self.Position(), absoluteInitCameraPosition + target, followSpeed, dt));
}

namespace {
const auto reflectedCameraFollow = engine::Reflect<CameraFollow>("CameraFollow")
                                       .Field("carTransform", &CameraFollow::carTransform)
                                       .Field("followSpeed", &CameraFollow::followSpeed)
                                       .Field("lookSpeed", &CameraFollow::lookSpeed);
}

}  // namespace portlot
