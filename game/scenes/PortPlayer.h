#pragma once
// The yard's player side: the character with its joystick and footstep, the camera it follows,
// the ground's collider, the yard's edges and the floats on the water.
#include <glm/vec3.hpp>

#include "engine/core/Scene.h"

namespace portlot::scenes {

// The walkable ground of a yard: its size (top at height 0, centred on the origin), where the
// character starts, and whether buoys ride on water beyond its north edge.
struct YardGround {
  glm::vec3 size{120.0f, 1.0f, 80.0f};
  glm::vec3 playerStart{0.0f, 0.0f, -18.0f};
  bool buoys = true;
};

// Builds everything into `scene` and returns the character (tagged "Player"). Expects the roots
// "Canvas" (the joystick goes there) and "Ground" to exist already.
engine::Object& BuildPortPlayer(engine::Scene& scene, const YardGround& ground = {});

// The row of stacked containers the "quay" scenery draws along the back fence of a yard of
// `groundSize`, made solid: nobody walks or drives into it, and the camera stays out of it.
void AddBackStacks(engine::Scene& scene, glm::vec3 groundSize);

}  // namespace portlot::scenes
