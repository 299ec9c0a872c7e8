#pragma once
// A coin container on a yard lot: buy it with coins, watch the doors stay shut for ten seconds,
// then sell the car inside on the spot or have it delivered to the garage.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"
#include "game/yard/CarDeal.h"
#include "game/yard/CarPurchase.h"

namespace portlot {

class Container : public engine::Component, public CarPurchase<Container> {
  friend class CarOffer<Container>;
  friend class CarPurchase<Container>;

 public:
  // One entry of the container's car list.
  struct CarsPrefabsSoviet {
    engine::TemplateRef CarPrefab;
    int Cost = 0;
    int CarNumber = 0;
    engine::Value ToValue() const { return EntryToValue(*this); }
    std::string FromValue(const engine::Value& v) { return EntryFromValue(*this, v); }
  };

  int ContNum = 0;
  int N = 0;
  engine::Ref<engine::Object> BuyMenu;
  engine::Ref<engine::Object> ObjectTexts1;
  engine::Ref<engine::Object> ObjectTexts2;
  engine::Ref<engine::Animator> animation;
  engine::Ref<engine::Object> ButtonBuy;
  engine::Ref<engine::Object> Opredelator;
  engine::Ref<engine::Object> Zakrivashka;
  engine::Ref<engine::Object> ButtonSell;
  engine::Ref<engine::Object> SellMenu;
  engine::Ref<engine::Label3D> price;
  engine::Ref<engine::Label> priceN;
  engine::Ref<engine::Label3D> name;
  engine::Ref<engine::Object> Player;
  engine::Ref<engine::Object> TeleportPos;
  std::vector<CarsPrefabsSoviet> car;
  bool Opening = false;
  bool OpenedO = false;
  std::string language;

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
