#pragma once
// Lens settings of a camera object. The renderer looks through the shown object tagged
// "MainCamera"; without this component on it, the defaults below are used.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 400.0f;
  glm::vec3 background{0.62f, 0.78f, 0.92f};
};

}  // namespace engine
