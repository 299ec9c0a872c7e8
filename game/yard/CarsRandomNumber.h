#pragma once
// The roll table: turns a coin container's roll (0 to 999) into a car index of its list. The
// bands make some positions common and others rare; every coin container uses the same table.
#include "engine/core/Component.h"

namespace portlot {

class CarsRandomNumber : public engine::Component {
 public:
  static inline int TakeInt = 0;  // the roll of the latest reveal
  static inline int giveInt = 0;  // the car index for that roll

  // The car index for a roll, or `previous` when the roll lies outside 0 to 1000.
  static int IndexFor(int roll, int previous);

  void OnFrame() override { giveInt = IndexFor(TakeInt, giveInt); }
};

}  // namespace portlot
