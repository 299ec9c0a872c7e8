#pragma once
// Holds the owned-copies table `Int`: stored copies per model number, a working copy of the
// "CarQuantity" keys. Whoever changes an entry re-reads the stored count first.
#include <vector>

#include "engine/core/Component.h"
#include "game/state/GameState.h"
#include "game/state/SaveKeys.h"

namespace portlot {

class Quantity : public engine::Component {
 public:
  static std::vector<int>& Int() { return GameState::Current().quantity.Int; }
};

}  // namespace portlot
