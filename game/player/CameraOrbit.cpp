#include "game/player/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

void CameraOrbit::OnFrame() {
  const engine::Input& input = engine::GetInput();
  const float dt = static_cast<float>(engine::GetTime().deltaTime);
  yaw += input.GetAxis(engine::kAxisMouseX) * dragSensitivity + input.GetAxis(engine::kAxisLookX) * stickSpeed * dt;
  pitch -= input.GetAxis(engine::kAxisMouseY) * dragSensitivity + input.GetAxis(engine::kAxisLookY) * stickSpeed * dt;
  yaw = std::fmod(yaw, 360.0f);
  if (yaw < 0.0f) yaw += 360.0f;
  pitch = std::clamp(pitch, minPitch, maxPitch);
  Place();
}

void CameraOrbit::Place() {
  engine::Object& self = GetObject();
  self.SetEulerAngles({pitch, yaw, 0.0f});
  if (!target) return;
  const glm::vec3 pivot = target->Position() + glm::vec3(0.0f, height, 0.0f);
  self.SetPosition(pivot - self.Forward() * distance);
}

namespace {
const auto reg = engine::Reflect<CameraOrbit>("CameraOrbit")
                     .Field("target", &CameraOrbit::target)
                     .Field("distance", &CameraOrbit::distance)
                     .Field("height", &CameraOrbit::height)
                     .Field("yaw", &CameraOrbit::yaw)
                     .Field("pitch", &CameraOrbit::pitch)
                     .Field("dragSensitivity", &CameraOrbit::dragSensitivity)
                     .Field("stickSpeed", &CameraOrbit::stickSpeed);
}

}  // namespace portlot
