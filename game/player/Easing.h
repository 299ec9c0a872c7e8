#pragma once
// The one easing the player's movement and cameras use: a value moves a share of the way to its
// target each step, the share being the step length times a rate per second, at most all of it.
#include <algorithm>
#include <glm/glm.hpp>

namespace portlot {

inline float EaseFactor(float rate, float dt) {
  return std::clamp(dt * rate, 0.0f, 1.0f);
}

inline float Ease(float value, float target, float rate, float dt) {
  return value + (target - value) * EaseFactor(rate, dt);
}

inline glm::vec3 Ease(const glm::vec3& value, const glm::vec3& target, float rate, float dt) {
  return value + (target - value) * EaseFactor(rate, dt);
}

}  // namespace portlot
