#pragma once
// The crystal container: bought with crystals, picks its car evenly from the first six of its
// list, and stays on its lot until its car has been sold or delivered.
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

class ContainerEx : public engine::Component, public CarPurchase<ContainerEx> {
  friend class CarOffer<ContainerEx>;
  friend class CarPurchase<ContainerEx>;

 public:
  struct CarsPrefabsEx {
    engine::TemplateRef CarPrefab;
    int Cost = 0;
    int CarNumber = 0;
    engine::Value ToValue() const { return EntryToValue(*this); }
    std::string FromValue(const engine::Value& v) { return EntryFromValue(*this, v); }
  };

  int ContNum = 0;
  int N = 0;
  engine::Ref<engine::Object> ObjectTexts1;
  engine::Ref<engine::Object> ObjectTexts2;
  engine::Ref<engine::Animator> animation;
  engine::Ref<engine::Object> ButtonBuy;
  engine::Ref<engine::Object> Opredelator;
  engine::Ref<engine::Object> BuyMenu;
  engine::Ref<engine::Object> Zakrivashka;
  engine::Ref<engine::Object> ButtonSell;
  engine::Ref<engine::Object> SellMenu;
  engine::Ref<engine::Label3D> price;
  engine::Ref<engine::Label> priceN;
  engine::Ref<engine::Label3D> name;
  engine::Ref<engine::Object> Player;
  engine::Ref<engine::Object> TeleportPos;
  std::string language;
  std::vector<CarsPrefabsEx> car;
  bool Opening = false;
  bool OpenedO = false;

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
