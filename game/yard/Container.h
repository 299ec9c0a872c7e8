#pragma once
// A coin container on a yard lot: buy it with coins, watch the doors stay shut for ten seconds,
// then sell the car inside on the spot or have it delivered to the garage.
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/state/GameState.h"
#include "game/yard/CarPurchase.h"
#include "game/yard/ContainerParts.h"

namespace portlot {

class Container : public engine::Component, public ContainerParts, public CarPurchase<Container> {
  friend class CarOffer<Container>;
  friend class CarPurchase<Container>;

 public:
  using CarsPrefabsSoviet = CarListEntry;  // one entry of the car list

  static engine::Ref<engine::Object>& B() { return GameState::Current().container.B; }
  static int& ContCount() { return GameState::Current().container.ContCount; }
  static std::string& numberplate() { return GameState::Current().container.numberplate; }
  static std::string& region() { return GameState::Current().container.region; }
  static int& NumberCost() { return GameState::Current().container.NumberCost; }

  static constexpr int kCoinsPerCrystal = 30;
  static constexpr bool kCountsTakenCars = true;  // a delivery counts for the marathon

  void OnCreate() override;
  void OnFrame() override;

 private:
  using Wallet = CoinWallet;
  static constexpr const char* kWhat = "container";
  static constexpr bool kMenuHoldsLot = true;
  static constexpr bool kBuyHidesBuyButton = false;

  Lang lang() const { return LangOf(language); }
  void DrawCar();
  int PickCar() const;
  static std::span<const KindCounter> KindCounters();
  void CountPurchase();
  void Revealed(const CarsPrefabsSoviet& entry);

  int roll_ = 0;
};

}  // namespace portlot
