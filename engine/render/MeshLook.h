#pragma once
// What the renderer draws for an object: a procedural shape of a kind, with colours and a size.
// Headless it is plain data.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class MeshLook : public Component {
 public:
  MeshLook() { NoFrameHooks(); }
  std::string shape;  // "box", "container", "car:sedan", "lot", "capsule", ...
  glm::vec3 color{0.7f, 0.7f, 0.7f};
  glm::vec3 accent{0.2f, 0.2f, 0.2f};
  glm::vec3 size{1.0f, 1.0f, 1.0f};  // length (z), width (x), height (y) in metres
};

}  // namespace engine
