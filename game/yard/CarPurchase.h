#pragma once
// The buy side that the coin and the crystal containers share: the buy menu, the purchase, the
// ten seconds behind shut doors and the reveal of the car, which the sell side (CarOffer) then
// sells or delivers. `Self` is the container class, made of ContainerParts; what tells the two
// apart it gives by name:
//   Wallet                 what the container is paid with (CoinWallet, CrystalWallet)
//   kWhat                  what the debug log calls it
//   kMenuHoldsLot          the buy menu hides the offer texts and holds the container on its lot
//                          while open (a coin container); otherwise it is held from its creation
//   kBuyHidesBuyButton     the purchase takes the buy button down as well
//   DrawCar(), PickCar()   the car draw, before the wait and as the doors open: the index in `car`
//   KindCounters()         the marathon counter a purchase raises, by ContNum from 1
//   CountPurchase()        (optional) what else a purchase counts
//   Revealed(entry)        what the reveal counts, or logs, once the car stands in the container
#include <span>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "game/marathon/Marafon.h"
#include "game/marathon/PriceClass.h"
#include "game/player/PointBuy.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/ui/MobAdsSimple.h"
#include "game/yard/CarOffer.h"
#include "game/yard/Plate.h"

namespace portlot {

// Coins: taken in memory at the purchase; the sale or the delivery that ends it stores "Coins".
struct CoinWallet {
  static constexpr bool kCrystals = false;
  static constexpr const char* kTooFew = "notEnoughMoney";
  static int Balance() { return CoinText::Coin(); }
  static void Take(int price) { wallet::TakeCoins(price); }
  static void Store() {}
};

// Crystals: taken in memory at the purchase and stored once the sale or the delivery ends it, so
// leaving before either gives them back.
struct CrystalWallet {
  static constexpr bool kCrystals = true;
  static constexpr const char* kTooFew = "notEnoughCrystals";
  static int Balance() { return DiamondsText::Diamonds(); }
  static void Take(int price) { wallet::TakeCrystals(price); }
  static void Store() { engine::Prefs().SetInt(keys::kDiamonds, DiamondsText::Diamonds()); }
};

// A marathon counter and the key it is stored under.
struct KindCounter {
  int& (*counter)();
  std::string_view key;
};

template <class Self>
class CarPurchase : public CarOffer<Self> {
 public:
  static constexpr double kRevealSeconds = 10.0;
  static constexpr double kDoorsEpsilon = 1e-7;  // as the engine's timed waits end

  // While a bought car is undecided the buy menu stays shut: closing it would let the lot take
  // the container away with the car.
  void Open() {
    Self& s = self();
    if (s.OpenedO) return;
    if constexpr (Self::kMenuHoldsLot) {
      ShowObject(s.ObjectTexts1, false);
      s.Opening = true;
    }
    ShowObject(s.Zakrivashka, true);
    ShowObject(s.ButtonBuy, false);
    ShowObject(s.BuyMenu, true);
  }

  void Close() {
    Self& s = self();
    if (s.OpenedO) return;
    if constexpr (Self::kMenuHoldsLot) {
      ShowObject(s.ObjectTexts1, true);
      s.Opening = false;
    }
    ShowObject(s.Zakrivashka, false);
    ShowObject(s.ButtonBuy, false);
    ShowObject(s.BuyMenu, false);
  }

  void Buy(int Cost) {
    Self& s = self();
    if (s.OpenedO) return;  // one container holds one car: never charge for it twice
    if (!AcceptPrice(Cost, s.GetObject().Path())) return;
    if (Self::Wallet::Balance() < Cost) {
      Announce(s.lang(), Self::Wallet::kTooFew);
      Close();
      // Still at the doors: the Open button stays for another look, with no walk away and back.
      if (PlayerAtDoors()) ShowObject(s.ButtonBuy, true);
      return;
    }
    // Stored with the sale or the delivery that ends the purchase.
    Self::Wallet::Take(Cost);
    ShowObject(s.BuyMenu, false);
    if constexpr (Self::kBuyHidesBuyButton) ShowObject(s.ButtonBuy, false);
    ShowObject(s.ObjectTexts1, false);
    ShowObject(s.ObjectTexts2, false);
    ShowObject(s.ObjectTexts2, true);
    if (s.Player && s.TeleportPos) s.Player->SetPosition(s.TeleportPos->Position());
    s.OpenedO = true;
    ShowObject(s.Opredelator, false);
    if constexpr (requires { s.CountPurchase(); }) s.CountPurchase();
    this->Paid(Cost);
    s.StartRoutine(Bought());
    const std::span<const KindCounter> kinds = Self::KindCounters();
    if (s.ContNum >= 1 && s.ContNum <= static_cast<int>(kinds.size())) {
      const KindCounter& kind = kinds[static_cast<size_t>(s.ContNum - 1)];
      Marafon::Raise(kind.counter(), kind.key);
    }
  }

  // The character stands in the zone before the doors of this container while it is on offer.
  bool PlayerAtDoors() const {
    const engine::Object* sign = static_cast<const Self&>(*this).Opredelator.Get();
    const PointBuy* zone = sign ? sign->Get<PointBuy>() : nullptr;
    return zone && zone->PlayerInside();
  }

  // The doors stay shut for ten seconds, then open on the drawn car with its price and name.
  engine::Routine Bought() {
    Self& s = self();
    MobAdsSimple::ShowGoGo() = true;
    s.DrawCar();
    ShowObject(s.Zakrivashka, true);
    // The ten seconds run while the player can see the doors: the purchase's advert, or one that
    // comes up meanwhile, holds them shut until it is closed, and the count goes on from there. A
    // frame counts as covered when the advert was up at both its ends (headless, with nobody to
    // close it, an advert is up for one moment only and holds nothing).
    double due = engine::CurrentGameTime() + kRevealSeconds;
    double last = engine::CurrentGameTime();
    bool wasCovered = engine::Engine::Current().adverts.Overlay() != nullptr;
    while (engine::CurrentGameTime() + kDoorsEpsilon < due) {
      co_await engine::NextFrame();
      const double now = engine::CurrentGameTime();
      const bool covered = engine::Engine::Current().adverts.Overlay() != nullptr;
      if (covered && wasCovered) due += now - last;
      wasCovered = covered;
      last = now;
    }

    s.N = s.PickCar();
    if (s.car.empty()) {
      engine::DebugLog(std::string(Self::kWhat) + " " + s.GetObject().Path() + " has no cars to reveal");
      co_return;
    }
    if (s.N >= static_cast<int>(s.car.size())) s.N = static_cast<int>(s.car.size()) - 1;
    const auto& entry = s.car[static_cast<size_t>(s.N)];
    if (s.animation) s.animation->SetTrigger("Open");
    ShowObject(s.ObjectTexts2, false);
    this->PlaceCar(entry);
    ShowObject(s.ButtonSell, true);
    if (s.price)
      if (auto text = Say("pricePrefix", s.lang())) s.price->text = *text + Money(entry.Cost);
    if (s.name && entry.CarPrefab) s.name->text = entry.CarPrefab->ToString();
    // How good the draw was, at a glance: the tier's colour on the price and the name.
    const Rarity tier = RarityOf(entry.Cost);
    if (s.price) s.price->color = RarityColor(tier);
    if (s.name) s.name->color = RarityColor(tier);
    if (s.Burst) {
      s.Burst->Car = Self::B();
      s.Burst->Play(static_cast<int>(tier));
    }
    s.Revealed(entry);
    Plate::Go() = true;
    this->FollowPlate();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace portlot
