#pragma once
// Selling a revealed car on the spot and delivering it to the garage, shared by the coin and the
// crystal containers. Each container hands over its own car, so two undecided cars never mix.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/state/Language.h"

namespace portlot {

struct RevealedCar {
  engine::Ref<engine::Object> instance;  // the car standing in the container
  int cost = 0;                          // car price
  int model = 0;                         // model number, 0 to 85
  std::string plate;
  std::string region;
  int plateCost = 0;
};

// Posts the sale message, pays car price plus plate price, removes the car and stores "Coins".
void SellCar(Lang lang, const RevealedCar& car);

// Delivers the car to the garage's records: false (with the message, and nothing written) when no
// parking slot is free. `countTaken` raises the marathon's taken-cars counter.
bool DeliverCar(Lang lang, const RevealedCar& car, bool countTaken);

}  // namespace portlot

namespace portlot {

// Waits for the plate generator's next plate and keeps it, with its own price, as this car's.
// The generator hands each plate to both container classes; `plate` and `region` are the class
// values this car's container reads.
engine::Routine KeepNextPlate(RevealedCar* car, bool* known, const std::string* plate,
                              const std::string* region);

}  // namespace portlot
