/*
 * Turns a drag into one stored vector: Drag converts pixels to radii, SetInput filters and limits
 * the result, and Snap later judges that vector's angle.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace engine {

void FixedJoystick::SetInput(const glm::vec2& drag) {
  glm::vec2 v = drag;
  // A NaN length would fail both comparisons below and be stored.
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) v = glm::vec2(0.0f);
  if (axisOptions == JoystickAxes::Horizontal) v.y = 0.0f;
  if (axisOptions == JoystickAxes::Vertical) v.x = 0.0f;
  // Measured after the unused axis is dropped: with Vertical, (3, 0.5) keeps 0.5 instead of being
  // cut back.
  const float length = glm::length(v);
  if (length <= deadZone) {
    input_ = glm::vec2(0.0f);
  } else {
    input_ = length > 1.0f ? v / length : v;
  }
}

void FixedJoystick::Drag(const glm::vec2& offset) {
  const float r = Radius();
  SetInput(r > 0.0f ? offset / r : glm::vec2(0.0f));
}

// Straight up is 0 degrees: sideways counts from 22.5 to 157.5, up or down outside 67.5..112.5.
float FixedJoystick::Snap(float value, bool horizontalAxis) const {
  if (value == 0.0f) return 0.0f;
  const float sign = value > 0.0f ? 1.0f : -1.0f;
  if (axisOptions != JoystickAxes::Both) return sign;
  const float length = glm::length(input_);
  // The clamp keeps rounding from pushing acos out of its domain. Input (0.6, 0.8) gives about
  // 36.9 degrees, so both axes snap to 1.
  const float angle = length > 0.0f ? glm::degrees(std::acos(std::clamp(input_.y / length, -1.0f, 1.0f))) : 0.0f;
  if (horizontalAxis) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
  return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

namespace {
const auto reflectedFixedJoystick = Reflect<FixedJoystick>("FixedJoystick")
                                        .Field("handleRange", &FixedJoystick::handleRange)
                                        .Field("deadZone", &FixedJoystick::deadZone)
                                        .Field("snapX", &FixedJoystick::snapX)
                                        .Field("snapY", &FixedJoystick::snapY);
}

}  // namespace engine
