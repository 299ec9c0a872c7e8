#pragma once
// The yard's player side: the character with its joystick and footstep, the camera it follows,
// the ground's collider, the yard's edges and the floats on the water.
#include "engine/core/Scene.h"

namespace portlot::scenes {

// Builds everything into `scene` and returns the character (tagged "Player"). Expects the roots
// "Canvas" (the joystick goes there) and "Ground" to exist already.
engine::Object& BuildPortPlayer(engine::Scene& scene);

}  // namespace portlot::scenes
