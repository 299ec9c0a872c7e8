#pragma once
// The parking garage display. When the garage scene is created it walks the stored cars in the
// order they came into the garage (see GarageBays.h), puts each one in the next parking slot with
// its plate and region on the car's plate, hands price, plate price and model to the slot's sale
// component and recounts the free slots.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"
#include "game/state/SaveKeys.h"

namespace portlot::garage {

class SellCar;

class SlotParking : public engine::Component {
 public:
  std::string platenumber;
  std::string region;
  std::vector<engine::Ref<engine::Object>> Slot;  // the parking slots in display order
  std::vector<bool> isFull;                       // one per slot: a car stands in it
  engine::Ref<engine::Label3D> TextT;             // plate label of the car last placed
  engine::Ref<engine::Label3D> TextR;             // region label of the car last placed
  engine::Ref<engine::Object> B;                  // the car instance last created
  engine::Ref<engine::Object> A;                  // its "Plane", which holds the two labels
  int C = 0;                                      // the car price last read
  std::vector<engine::TemplateRef> Car;           // car templates by model number

  // The next slot to fill
  static int& Number() { return GameState::Current().slotParking.Number; }
  static engine::Ref<SellCar>& sellCar() { return GameState::Current().slotParking.sellCar; }

  // The walk starts from this many free slots.
  static constexpr int kSlots = keys::kGarageSlots;
  // Names of the plate's two labels under a car's "Plane".
  static constexpr const char* kPlateLabel = "Number";
  static constexpr const char* kRegionLabel = "Region";

  void OnCreate() override;

  // A sale emptied this slot: the display no longer counts it as taken.
  void Vacate(const engine::Object& slot);

 private:
  void Place(int model, int copy);
};

}  // namespace portlot::garage
