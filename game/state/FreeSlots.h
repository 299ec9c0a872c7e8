#pragma once
// Holds the free parking slot count `FreeSlot` (stored under "Free"). It is 0 in every new run
// until the parking purchase or the garage scene sets it; deliveries and sales re-read the store.
#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace portlot {

class FreeSlots : public engine::Component {
 public:
  static int& FreeSlot() { return GameState::Current().freeSlots.FreeSlot; }
};

}  // namespace portlot
