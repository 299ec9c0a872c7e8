#pragma once
// The computer terminal as a scene builder puts it into a scene: the terminal itself, the
// button that opens it, its four panels with a row per place, and the loading screen.
#include <glm/vec3.hpp>

#include "engine/core/Scene.h"

namespace portlot::scenes {

// Adds the object "PC" (the terminal) at `position` in the world. A place's travel button works
// only once the place is owned: until then its buy button stands in the way.
engine::Object& AddTerminal(engine::Scene& scene, glm::vec3 position);

}  // namespace portlot::scenes
