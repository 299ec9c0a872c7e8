#pragma once
// The sale component of one parking slot: the garage walk gives it the car standing there; the
// player opens its panel, sees name, price and plate price, and sells the car for both prices.
// (In its own namespace: the yard's on-the-spot sale is the function portlot::SellCar.)
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot::garage {

class SlotParking;

class SellCar : public engine::Component {
 public:
  engine::Ref<engine::Object> Menu;  // the sale panel
  int Price = 0;                     // car price, paid on sale
  int PriceNumber = 0;               // plate price, paid on sale
  engine::Ref<engine::Object> Button;
  engine::Ref<engine::Label> name;
  engine::Ref<engine::Label> price;
  engine::Ref<engine::Label> pricenumber;
  engine::Ref<engine::Object> Car;  // the car standing in this slot; none while it is empty
  int NumberCar = 0;                // its model number
  engine::Ref<engine::Object> SellTrigger;
  engine::Ref<engine::Object> SellCheck;
  std::string language;

  // The copy index whose records the car in this slot was read from, set by the garage walk.
  // A sale keeps the model's records numbered 1 to its count, so the car that is sold is the
  // one whose records go.
  int copy = 0;

  static engine::Ref<SlotParking>& ParkingScript() { return GameState::Current().sellCar.ParkingScript; }

  void OnCreate() override;
  void OnFrame() override;

  void Open();
  void Close();
  void Sell();

 private:
  void ShowPlatePrice();
  std::string pricedIn_;  // the language value the plate price line was written in
};

}  // namespace portlot::garage
