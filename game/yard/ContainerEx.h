#pragma once
// The crystal container: bought with crystals, picks its car evenly from the first six of its
// list, and stays on its lot until its car has been sold or delivered.
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/state/GameState.h"
#include "game/yard/CarPurchase.h"
#include "game/yard/ContainerParts.h"

namespace portlot {

class ContainerEx : public engine::Component, public ContainerParts, public CarPurchase<ContainerEx> {
  friend class CarOffer<ContainerEx>;
  friend class CarPurchase<ContainerEx>;

 public:
  using CarsPrefabsEx = CarListEntry;  // one entry of the car list

  static engine::Ref<engine::Object>& B() { return GameState::Current().containerEx.B; }
  static std::string& numberplate() { return GameState::Current().containerEx.numberplate; }
  static std::string& region() { return GameState::Current().containerEx.region; }
  static int& NumberCost() { return GameState::Current().containerEx.NumberCost; }

  static constexpr int kChoices = 6;  // the car is drawn from the first six of the list
  static constexpr bool kCountsTakenCars = false;

  void OnCreate() override;
  void OnFrame() override;

 private:
  using Wallet = CrystalWallet;
  static constexpr const char* kWhat = "crystal container";
  static constexpr bool kMenuHoldsLot = false;
  static constexpr bool kBuyHidesBuyButton = true;

  Lang lang() const { return LangOf(language); }
  void DrawCar() {}
  int PickCar() const;
  static std::span<const KindCounter> KindCounters();
  void Revealed(const CarsPrefabsEx& entry);
};

}  // namespace portlot
