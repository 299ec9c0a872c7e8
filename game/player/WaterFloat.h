#pragma once
// Keeps its object from sinking below the water: below `WaterHeight` it is lifted back to it,
// keeping its place on the water.
#include "engine/core/Component.h"

namespace portlot {

class WaterFloat : public engine::Component {
 public:
  float WaterHeight = 15.5f;

  void OnFrame() override;
};

}  // namespace portlot
