/*
 * Compares the object's height with WaterHeight each frame and writes the position back with a new
 * y when it is lower.
 */
#include "game/player/WaterFloat.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace portlot {

void WaterFloat::OnFrame() {
  engine::Object& self = GetObject();
  const glm::vec3 at = self.Position();
  if (at.y < WaterHeight) self.SetPosition({at.x, WaterHeight, at.z});
}

namespace {
const auto reflectedWaterFloat =
    engine::Reflect<WaterFloat>("WaterFloat").Field("WaterHeight", &WaterFloat::WaterHeight);
}

}  // namespace portlot
