/*
 * Maps a roll to a car index through a table of ascending band ends, and registers the shared roll
 * and index for reflection.
 */
#include "game/yard/CarsRandomNumber.h"

#include <array>

#include "engine/core/Reflection.h"

namespace portlot {

int CarsRandomNumber::IndexFor(int roll, int previous) {
  // The last roll of each band; index 21 takes 823 to 1000.
  static constexpr std::array<int, 22> kBandEnds{20,  60,  120, 150, 200, 230, 270, 350, 450, 500, 540,
                                                 620, 700, 730, 760, 780, 800, 810, 818, 821, 822, 1000};
  if (roll < 0 || roll > 1000) return previous;
  // Ends are inclusive, so the first one not below the roll decides: 20 gives index 0, 21 gives 1
  // and 121 gives 3.
  for (int i = 0; i < static_cast<int>(kBandEnds.size()); ++i)
    if (roll <= kBandEnds[static_cast<size_t>(i)]) return i;
  return previous;
}

namespace {
const auto reflectedCarsRandomNumber = engine::Reflect<CarsRandomNumber>("CarsRandomNumber")
                                           .Static("TakeInt", &CarsRandomNumber::TakeInt)
                                           .Static("giveInt", &CarsRandomNumber::giveInt);
}

}  // namespace portlot
