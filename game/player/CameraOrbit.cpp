/*
 * Keeps the view as a few numbers (yaw, pitch and the rise) and rebuilds the whole pose from them
 * each frame. Input and time change the numbers first, then Place turns them into rotation,
 * position and the character's visibility. LookOver only moves a deadline; the rise itself
 * advances in OnFrame.
 */
#include "game/player/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshLook.h"

namespace portlot {

void CameraOrbit::OnFrame() {
  const engine::Input& input = engine::GetInput();
  const float dt = static_cast<float>(engine::GetTime().deltaTime);
  // Only the stick is scaled by the frame time: it gives a rate, the pointer a distance.
  yaw += input.GetAxis(engine::kAxisMouseX) * dragSensitivity + input.GetAxis(engine::kAxisLookX) * stickSpeed * dt;
  pitch -= input.GetAxis(engine::kAxisMouseY) * dragSensitivity + input.GetAxis(engine::kAxisLookY) * stickSpeed * dt;
  // fmod keeps the sign, so -10 stays -10 and the next line makes it 350.
  yaw = std::fmod(yaw, 360.0f);
  if (yaw < 0.0f) yaw += 360.0f;
  pitch = std::clamp(pitch, minPitch, maxPitch);
  const float toward = engine::GetTime().time < overUntil_ ? 1.0f : 0.0f;
  const float step = kLookOverSpeed * dt;
  // At 2.5 per second a full rise takes 0.4 seconds; min and max stop it exactly at the end.
  lookingOver = lookingOver < toward ? std::min(toward, lookingOver + step) : std::max(toward, lookingOver - step);
  Place();
}

void CameraOrbit::LookOver(double seconds) {
  // The later deadline wins: with 3 seconds left, a call for 1 second changes nothing.
  overUntil_ = std::max(overUntil_, engine::GetTime().time + seconds);
}

void CameraOrbit::Place() {
  engine::Object& self = GetObject();
  const float eased = lookingOver * lookingOver * (3.0f - 2.0f * lookingOver);
  // Set before Forward is read below. The stored pitch stays as it was, so the view returns by
  // itself; a pitch of 60 plus 20 is held at 70.
  self.SetEulerAngles({std::min(maxPitch, pitch + kLookOverPitch * eased), yaw, 0.0f});
  if (!target) return;
  const glm::vec3 pivot = target->Position() + glm::vec3(0.0f, height + kLookOverHeight * eased, 0.0f);
  // A wall or a stack behind the character brings the camera in front of it rather than into it.
  float reach = distance;
  // The hit is a fraction of a ray longer than the distance by the clearance. With 5.5 and 0.3 the
  // ray is 5.8 long, so a hit at 0.5 leaves a reach of 2.6.
  if (auto hit = engine::GetPhysics().CastStatic(pivot, pivot - self.Forward() * (distance + kClearance)))
    reach = std::max(0.0f, *hit * (distance + kClearance) - kClearance);
  self.SetPosition(pivot - self.Forward() * reach);
  // Squeezed against the character (its back to a wall), the camera would sit inside it: the
  // character is not drawn until there is room again.
  const bool inside = reach < kHideWithin;
  // The look is touched only on a change, and the flag follows only when a look was found, so
  // otherwise the next frame tries again.
  if (inside != hidTarget_)
    if (auto* look = target->Get<engine::MeshLook>()) {
      look->enabled = !inside;
      hidTarget_ = inside;
    }
}

namespace {
const auto reflectedCameraOrbit = engine::Reflect<CameraOrbit>("CameraOrbit")
                                      .Field("target", &CameraOrbit::target)
                                      .Field("distance", &CameraOrbit::distance)
                                      .Field("height", &CameraOrbit::height)
                                      .Field("yaw", &CameraOrbit::yaw)
                                      .Field("lookingOver", &CameraOrbit::lookingOver)
                                      .Field("pitch", &CameraOrbit::pitch)
                                      .Field("dragSensitivity", &CameraOrbit::dragSensitivity)
                                      .Field("stickSpeed", &CameraOrbit::stickSpeed);
}

}  // namespace portlot
