#pragma once
// The sell side that the coin and the crystal containers share: the car a container revealed is
// its own (price, model, plate, region, plate price), shown in its sell menu, sold on the spot or
// delivered to the garage, and the purchase ends there. `Self` is the container class: its menu
// objects, its flags, its wallet and its class-wide plate values are used by name.
#include "engine/Engine.h"
#include "engine/core/World.h"
#include "game/state/Money.h"
#include "game/state/Stats.h"
#include "game/yard/CarDeal.h"
#include "game/yard/Plate.h"

namespace portlot {

inline void ShowObject(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

template <class Self>
class CarOffer {
 public:
  void OpenSell() {
    Self& s = self();
    ShowObject(s.SellMenu, true);
    ShowObject(s.ButtonSell, false);
    ShowSellLines(plateKnown_ ? own_.plateCost : Plate::Cost());
  }

  void CloseSell() {
    ShowObject(self().SellMenu, false);
    ShowObject(self().ButtonSell, true);
  }

  void Sell() {
    if (!revealed_) return;  // nothing to sell: never pay twice for one car
    if (!plateKnown_) own_.plateCost = Self::NumberCost();
    SellCar(self().lang(), own_);
    stats::CountSale(static_cast<int64_t>(own_.cost) + own_.plateCost, false);
    Settle();
  }

  void Take() {
    if (!revealed_) return;
    if (!plateKnown_) {
      own_.plate = Self::numberplate();
      own_.region = Self::region();
      own_.plateCost = Self::NumberCost();
    }
    if (!DeliverCar(self().lang(), own_, Self::kCountsTakenCars)) {
      CloseSell();
      return;
    }
    stats::CountStored();
    Settle();
  }

 protected:
  // The revealed car takes its place in the container: an instance of its template, as the
  // container's child. The plate comes with the generator's next draw.
  template <class Entry>
  void PlaceCar(const Entry& entry) {
    Self& s = self();
    engine::Object* instance = engine::GetWorld().Instantiate(entry.CarPrefab, &s.GetObject());
    Self::B() = instance;
    own_ = RevealedCar{instance,
                       entry.Cost,
                       entry.CarNumber,
                       Self::numberplate(),
                       Self::region(),
                       0,
                       entry.CarPrefab ? entry.CarPrefab->name : std::string()};
    revealed_ = true;
    stats::CountSeen(entry.CarNumber);
  }

  // The price a purchase took. The statistics count the purchase once its car is sold or
  // delivered: one dropped by a scene change or a restart gives its price back, and counts nothing.
  void Paid(int price) { paid_ = price; }

  void FollowPlate() {
    self().StartRoutine(KeepNextPlate(&own_, &plateKnown_, &Self::numberplate, &Self::region));
    self().StartRoutine(PlatePriceWhenDrawn());
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }

  // The sell menu names the car and adds up what the sale pays. Until the car's plate is drawn
  // its price is not known: the plate and the sum say so rather than show a price of 0.
  void ShowSellLines(int plateCost) {
    Self& s = self();
    Self::NumberCost() = plateCost;
    const Lang lang = s.lang();
    const std::string waiting = Say("plateBeingDrawn", lang).value_or("");
    if (s.SellName) s.SellName->text = own_.name;
    if (s.SellCost)
      if (auto text = Say("sellCarPrefix", lang)) s.SellCost->text = *text + Money(own_.cost);
    if (s.priceN)
      if (auto text = Say("plateCostPrefix", lang)) s.priceN->text = *text + (plateKnown_ ? Money(plateCost) : waiting);
    if (s.SellTotal)
      if (auto text = Say("sellTotalPrefix", lang))
        s.SellTotal->text = *text + (plateKnown_ ? Money(static_cast<int64_t>(own_.cost) + plateCost) : waiting);
  }

  // A sell menu opened before the car's plate was drawn shows the plate's price once it comes,
  // the price the sale or the delivery then counts.
  engine::Routine PlatePriceWhenDrawn() {
    while (revealed_ && !plateKnown_)
      co_await engine::NextFrame();
    if (revealed_ && self().SellMenu && self().SellMenu->ActiveSelf()) ShowSellLines(own_.plateCost);
  }

  // Ends the purchase once the car is sold or delivered.
  void Settle() {
    Self& s = self();
    Self::Wallet::Store();
    s.Opening = false;
    s.OpenedO = false;
    revealed_ = false;
    ShowObject(s.Zakrivashka, false);
    ShowObject(s.SellMenu, false);
    Plate::Cost() = 0;
    Self::NumberCost() = 0;
    stats::CountOpened(Self::Wallet::kCrystals, s.ContNum, own_.model, own_.cost, paid_);
    paid_ = 0;
    if (plateKnown_)
      stats::CountPlate(own_.model, own_.cost, own_.plate, own_.region);
    else
      s.StartRoutine(CountPlateWhenDrawn());
  }

  // A car sold or delivered before its plate was drawn has its plate counted when it comes.
  engine::Routine CountPlateWhenDrawn() {
    while (!plateKnown_)
      co_await engine::NextFrame();
    stats::CountPlate(own_.model, own_.cost, own_.plate, own_.region);
  }

  RevealedCar own_;        // the car this container revealed
  bool revealed_ = false;  // a car stands in the container, not yet sold or delivered
  bool plateKnown_ = false;
  int paid_ = 0;
};

}  // namespace portlot
