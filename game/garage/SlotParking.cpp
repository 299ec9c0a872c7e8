/*
 * Fills the parking slots from the save and keeps three class-wide counts in step: Number,
 * FreeSlot and the per-model Quantity. OnCreate resets them, asks for the stored copies in bay
 * order and hands each one to Place while slots are left; the rest stay stored and are logged.
 * Place works on the slot at index Number, so it has to run once per car and in that order. It
 * counts Quantity down in memory only, so after the walk the number of cars owned is found in the
 * prefs, where SellCar::Sell reads it. A sale calls Vacate to clear the slot's flag.
 */
#include "game/garage/SlotParking.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/garage/SellCar.h"
#include "game/state/FreeSlots.h"
#include "game/state/GarageBays.h"
#include "game/state/Quantity.h"
#include "game/state/SaveKeys.h"
#include "game/yard/Container.h"

namespace portlot::garage {

using keys::CarField;

namespace {
std::string Copies(int high) {
  return high == 1 ? "copy 1" : fmt::format("copies {} to 1", high);
}
// For leftovers that are not an unbroken run down to 1: {4, 2} gives "copies 4, 2".
std::string CopyList(const std::vector<int>& copies) {
  return fmt::format("{} {}", copies.size() == 1 ? "copy" : "copies", fmt::join(copies, ", "));
}
}  // namespace

void SlotParking::OnCreate() {
  auto& prefs = engine::Prefs();
  Number() = 0;
  FreeSlots::FreeSlot() = kSlots;
  for (int m = 0; m < keys::kModelCount; ++m) {
    int& count = Quantity::Int().at(static_cast<size_t>(m));
    count = prefs.GetInt(keys::CarQuantity(m), 0);
    if (prefs.HasKey(keys::Car(m)) && count < 0)
      engine::DebugLog(fmt::format("Parking: model {} has a stored count of {}; none of its cars is shown", m, count));
  }
  // The cars stand in the order they came in, so each keeps its bay while the cars before it
  // stay; cars of an older save are given that order as they stand now.
  std::vector<bays::StoredCopy> cars = bays::InBayOrder();
  bays::StampMissing(cars);
  // A save edited by hand or brought from elsewhere can hold more cars than the garage has
  // slots: those stay stored, and the log says which ones have no place.
  const size_t slots = std::min(Slot.size(), isFull.size());
  // Indexed by model number; each inner list keeps the bay order, which the test for a falling run
  // below relies on.
  std::vector<std::vector<int>> unplaced(keys::kModelCount);
  for (const bays::StoredCopy& car : cars) {
    if (static_cast<size_t>(Number()) < slots)
      Place(car.model, car.copy);
    else
      unplaced[static_cast<size_t>(car.model)].push_back(car.copy);
  }
  for (int m = 0; m < keys::kModelCount; ++m) {
    const std::vector<int>& left = unplaced[static_cast<size_t>(m)];
    if (left.empty()) continue;
    // Place has already taken the placed cars off this count, so it is the number left without a
    // slot: 5 stored and 2 placed gives 3.
    const int high = Quantity::Int()[static_cast<size_t>(m)];
    // With high 3, {3, 2, 1} is logged as "copies 3 to 1", while {1, 2, 3} is listed copy by copy.
    const bool newestDown = static_cast<int>(left.size()) == high && left.front() == high && left.back() == 1;
    engine::DebugLog(fmt::format("Parking: no free slot for model {} {}; the records are kept", m,
                                 newestDown ? Copies(high) : CopyList(left)));
  }
}

// Number must be below the sizes of both Slot and isFull; OnCreate checks this before each call,
// and the indexing here does not.
void SlotParking::Place(int m, int k) {
  auto& prefs = engine::Prefs();
  const int n = Number();
  // A record that is missing falls back to the latest yard plate, as it stands.
  platenumber = records::GetString(CarField::Number, m, k, Container::numberplate());
  region = records::GetString(CarField::Region, m, k, Container::region());
  isFull[static_cast<size_t>(n)] = true;

  engine::Object* slot = Slot[static_cast<size_t>(n)].Get();
  const engine::TemplateRef prototype = static_cast<size_t>(m) < Car.size() ? Car[static_cast<size_t>(m)] : nullptr;
  engine::Object* instance = slot ? engine::GetWorld().Instantiate(prototype, slot) : nullptr;
  // The car is still counted below and keeps its slot, so the cars after it do not move up.
  if (!instance) engine::DebugLog(fmt::format("Parking: there is no car model {} to show in slot {}", m, n + 1));
  B = instance;

  sellCar() = slot ? slot->Get<SellCar>() : nullptr;
  if (SellCar* sale = sellCar().Get()) {
    sale->Car = instance;
    sale->NumberCar = m;
    sale->copy = k;
    // Without a cost record the price the slot's component already has stays.
    C = records::GetInt(CarField::Cost, m, k, sale->Price);
    sale->Price = C;
    sale->PriceNumber = records::GetInt(CarField::NumberCost, m, k, Container::NumberCost());
  } else {
    // With no sale component C still follows the record, or keeps the price read before.
    C = records::GetInt(CarField::Cost, m, k, C);
  }

  // Has to be set before labelOf runs, which searches under A. A car without a "Plane" clears A
  // and both labels, so the texts below never land on the previous car.
  A = instance ? instance->FindChild("Plane") : nullptr;
  auto labelOf = [this](const char* name) -> engine::Label3D* {
    engine::Object* o = A ? A->FindChild(name) : nullptr;
    return o ? o->Get<engine::Label3D>() : nullptr;
  };
  TextT = labelOf(kPlateLabel);
  TextR = labelOf(kRegionLabel);
  if (TextT) TextT->text = platenumber;
  if (TextR) TextR->text = region;

  Number() += 1;
  Quantity::Int()[static_cast<size_t>(m)] -= 1;
  FreeSlots::FreeSlot() -= 1;
  prefs.SetInt(keys::kFree, FreeSlots::FreeSlot());
}

// Number stays as it is, so the emptied slot is not filled again until the walk next runs.
void SlotParking::Vacate(const engine::Object& slot) {
  for (size_t i = 0; i < Slot.size() && i < isFull.size(); ++i)
    if (Slot[i].Get() == &slot) isFull[i] = false;
}

namespace {
const auto reflectedSlotParking = engine::Reflect<SlotParking>("SlotParking")
                                      .Field("platenumber", &SlotParking::platenumber)
                                      .Field("region", &SlotParking::region)
                                      .Field("Slot", &SlotParking::Slot)
                                      .Field("isFull", &SlotParking::isFull)
                                      .Field("TextT", &SlotParking::TextT)
                                      .Field("TextR", &SlotParking::TextR)
                                      .Field("B", &SlotParking::B)
                                      .Field("A", &SlotParking::A)
                                      .Field("C", &SlotParking::C)
                                      .Field("Car", &SlotParking::Car)
                                      .Static("Number", &SlotParking::Number)
                                      .Static("sellCar", &SlotParking::sellCar);
}

}  // namespace portlot::garage
