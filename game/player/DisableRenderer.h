#pragma once
// Makes its object invisible when the scene starts (invisible walls, hidden trigger boxes); its
// colliders and trigger volumes keep working.
#include "engine/core/Component.h"

namespace portlot {

class DisableRenderer : public engine::Component {
 public:
  void OnCreate() override;
};

}  // namespace portlot
