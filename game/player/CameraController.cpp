/*
 * Turns one frame's input into a move and then a turn, so the move follows the heading left by the
 * previous frame. Key and axis movement scales with the frame time; the pointer turn does not,
 * because it goes by pointer movement. Nothing is kept between frames but the object's own
 * transform.
 */
#include "game/player/CameraController.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace portlot {

void CameraController::OnFrame() {
  const engine::Input& input = engine::GetInput();
  const float dt = static_cast<float>(engine::GetTime().deltaTime);
  const float h = input.GetAxis(engine::kAxisHorizontal);
  const float v = input.GetAxis(engine::kAxisVertical);
  float up = 0.0f;
  if (input.GetKey(engine::Key::Space)) up += speed * dt;
  if (input.GetKey(engine::Key::LeftShift)) up -= speed * dt;

  engine::Object& self = GetObject();
  self.Translate({h * speed * dt, up, v * speed * dt}, engine::Space::Self);
  // Pointer up pitches up, pointer right turns right.
  self.Rotate(
      {-(input.GetAxis(engine::kAxisMouseY) * ySensitivity), input.GetAxis(engine::kAxisMouseX) * xSensitivity, 0.0f},
      engine::Space::Self);
  // Pitch and yaw about the object's own axes add up to some roll, so it is cleared after each
  // turn.
  const glm::vec3 angles = self.EulerAngles();
  self.SetEulerAngles({angles.x, angles.y, 0.0f});
}

namespace {
const auto reflectedCameraController = engine::Reflect<CameraController>("CameraController")
                                           .Field("speed", &CameraController::speed)
                                           .Field("xSensitivity", &CameraController::xSensitivity)
                                           .Field("ySensitivity", &CameraController::ySensitivity);
}

}  // namespace portlot
