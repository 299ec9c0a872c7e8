#include "game/yard/CarDeal.h"

#include "engine/Engine.h"
#include "game/marathon/Marafon.h"
#include "game/state/CoinText.h"
#include "game/state/FreeSlots.h"
#include "game/state/GarageBays.h"
#include "game/state/Money.h"
#include "game/state/Quantity.h"
#include "game/state/SaveKeys.h"
#include "game/state/Stats.h"

namespace portlot {

namespace {
constexpr int kGaragePlace = 4;  // the parking garage's place index at the terminal
// The sound of the moment, from where the car stood.
void PlayMoment(const char* clip, float volume, const RevealedCar& car) {
  engine::GetAudio().PlayOneShot(engine::AudioClip{clip, 1.0f}, volume, engine::GetTime().time,
                                 car.instance ? car.instance->Path() : "/");
}
}  // namespace

void SellCar(Lang lang, const RevealedCar& car) {
  // The message names the car price alone.
  Announce(lang, "soldFor", Money(car.cost));
  wallet::AddCoins(static_cast<int64_t>(car.cost) + car.plateCost);
  PlayMoment("sale", 0.9f, car);
  engine::GetWorld().Destroy(car.instance.Get());
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
}

bool DeliverCar(Lang lang, const RevealedCar& car, bool countTaken) {
  auto& prefs = engine::Prefs();
  const int m = car.model;
  if (m < 0 || m >= keys::kModelCount) {
    // A model number from outside the catalogue (a hand-set list entry) has no records to go to.
    engine::DebugLog("there is no car model " + std::to_string(m) + " to deliver; the car stays");
    return false;
  }
  FreeSlots::FreeSlot() = prefs.GetInt(keys::kFree, FreeSlots::FreeSlot());
  engine::DebugLog(std::to_string(FreeSlots::FreeSlot()));
  if (FreeSlots::FreeSlot() < 1) {
    // With no garage bought yet a "full garage" would mislead: say where the garage is sold.
    const bool garageOwned = prefs.HasKey(keys::BuyPlace(kGaragePlace + 1));
    Announce(lang, garageOwned ? "notEnoughSlots" : "garageInComputer");
    return false;
  }
  if (countTaken) Marafon::Raise(Marafon::TakenCars(), keys::kTakenCars);
  int& owned = Quantity::Int()[static_cast<size_t>(m)];
  owned = prefs.GetInt(keys::CarQuantity(m), owned);
  Announce(lang, "delivered");
  prefs.SetInt(keys::Car(m), m);
  owned = WrapAdd(owned, 1);
  prefs.SetInt(keys::CarQuantity(m), owned);
  const int k = owned;  // the new copy's index
  using keys::CarField;
  records::SetString(CarField::Number, m, k, car.plate);
  records::SetInt(CarField::NumberCost, m, k, car.plateCost);
  records::SetInt(CarField::Cost, m, k, car.cost);
  records::SetString(CarField::Region, m, k, car.region);
  records::SetInt(CarField::Arrival, m, k, bays::NextArrival());
  FreeSlots::FreeSlot() -= 1;
  prefs.SetInt(keys::kFree, FreeSlots::FreeSlot());
  PlayMoment("delivery", 1.0f, car);
  engine::GetWorld().Destroy(car.instance.Get());
  // This stores the coins the purchase took.
  prefs.SetInt(keys::kCoins, CoinText::Coin());
  return true;
}

}  // namespace portlot

#include "game/yard/Plate.h"

namespace portlot {

engine::Routine KeepNextPlate(RevealedCar* car, bool* known, std::string& (*plate)(), std::string& (*region)()) {
  const int before = Plate::Drawn();
  for (;;) {
    co_await engine::NextFrame();
    if (Plate::Drawn() == before) continue;
    if (Plate::Claimed() != Plate::Drawn()) break;
    Plate::Go() = true;  // the new plate went to another car: draw one for this car
  }
  Plate::Claimed() = Plate::Drawn();
  car->plate = plate();
  car->region = region();
  car->plateCost = Plate::LastCost();
  *known = true;
}

}  // namespace portlot
