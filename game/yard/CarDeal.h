#pragma once
// Selling a revealed car on the spot and delivering it to the garage, shared by the coin and the
// crystal containers. Each container hands over its own car, so two undecided cars never mix.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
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
  std::string name;  // the model's name, as the sell menu shows it
};

// Posts the sale message, pays car price plus plate price, removes the car and stores "Coins".
void SellCar(Lang lang, const RevealedCar& car);

// Delivers the car to the garage's records: false (with the message, and nothing written) when no
// parking slot is free. `countTaken` raises the marathon's taken-cars counter.
bool DeliverCar(Lang lang, const RevealedCar& car, bool countTaken);

}  // namespace portlot

namespace portlot {

// Waits for the plate generator's next plate that no other car has taken and keeps it, with its
// own price, as this car's.
// The generator hands each plate to both container classes; `plate` and `region` are the class
// values this car's container reads (through their accessors, read once the plate comes).
engine::Routine KeepNextPlate(RevealedCar* car, bool* known, std::string& (*plate)(), std::string& (*region)());

}  // namespace portlot

namespace portlot {

// A car list entry as testers see it: {CarPrefab, Cost, CarNumber}. The price and the model
// number can be set; the template stays the scene's.
template <class Entry>
engine::Value EntryToValue(const Entry& e) {
  engine::Value v;
  v.kind = engine::Value::Kind::Record;
  v.fields = {{"CarPrefab", engine::ValueTraits<engine::TemplateRef>::Get(e.CarPrefab)},
              {"Cost", engine::Value::Int(e.Cost)},
              {"CarNumber", engine::Value::Int(e.CarNumber)}};
  return v;
}

template <class Entry>
std::string EntryFromValue(Entry& e, const engine::Value& v) {
  if (v.kind != engine::Value::Kind::Record) return "a car list entry is needed";
  Entry next = e;
  for (auto& [name, part] : v.fields) {
    std::string why;
    if (name == "Cost")
      why = engine::ValueTraits<int>::Set(next.Cost, part);
    else if (name == "CarNumber")
      why = engine::ValueTraits<int>::Set(next.CarNumber, part);
    else if (name == "CarPrefab")
      why = part == engine::ValueTraits<engine::TemplateRef>::Get(e.CarPrefab) ? "" : "templates are set by the scene";
    else
      why = "no part " + name;
    if (!why.empty()) return why;
  }
  e = next;
  return "";
}

}  // namespace portlot
