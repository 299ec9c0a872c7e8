#pragma once
// The roll table: turns a coin container's roll (0 to 999) into a car index of its list. The
// bands make some positions common and others rare; every coin container uses the same table.
#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace portlot {

class CarsRandomNumber : public engine::Component {
 public:
  // The roll of the latest reveal
  static int& TakeInt() { return GameState::Current().carsRandomNumber.TakeInt; }
  // The car index for that roll
  static int& giveInt() { return GameState::Current().carsRandomNumber.giveInt; }

  // The car index for a roll, or `previous` when the roll lies outside 0 to 1000.
  static int IndexFor(int roll, int previous);

  void OnFrame() override { giveInt() = IndexFor(TakeInt(), giveInt()); }
};

}  // namespace portlot
