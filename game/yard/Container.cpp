#include "game/yard/Container.h"

#include "engine/Engine.h"
#include "game/marathon/Marafon.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/ui/MobAdsSimple.h"
#include "game/yard/CarsRandomNumber.h"
#include "game/yard/Plate.h"

namespace portlot {

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) { ShowObject(o, shown); }
}  // namespace

void Container::OnCreate() {
  language = engine::Prefs().GetString(keys::kLanguage);
  Show(ButtonSell, false);
  Show(Zakrivashka, false);
  Show(SellMenu, false);
  Show(ObjectTexts2, false);
  ContCount() = engine::Prefs().GetInt(keys::kContCount, ContCount());
  Player = engine::GetWorld().FindWithTag("Player");
}

// Every 30th coin container bought earns a crystal, counted across runs.
void Container::OnFrame() {
  if (ContCount() >= kCoinsPerCrystal) {
    ContCount() = 0;
    engine::Prefs().SetInt(keys::kContCount, 0);
    wallet::AddCrystals(1);
    engine::Prefs().SetInt(keys::kDiamonds, DiamondsText::Diamonds());
  }
}

// While a bought car is undecided the buy menu stays shut: closing it would let the lot take the
// container away with the car.
void Container::Open() {
  if (OpenedO) return;
  Show(ObjectTexts1, false);
  Show(Zakrivashka, true);
  Opening = true;
  Show(ButtonBuy, false);
  Show(BuyMenu, true);
}

void Container::Close() {
  if (OpenedO) return;
  Show(ObjectTexts1, true);
  Show(Zakrivashka, false);
  Opening = false;
  Show(ButtonBuy, false);
  Show(BuyMenu, false);
}

void Container::Buy(int Cost) {
  if (OpenedO) return;  // one container holds one car: never charge for it twice
  if (!AcceptPrice(Cost, GetObject().Path())) return;
  if (CoinText::Coin() < Cost) {
    Announce(lang(), "notEnoughMoney");
    Close();
    return;
  }
  Show(BuyMenu, false);
  // The purchase is stored with the sale or delivery that ends it.
  wallet::TakeCoins(Cost);
  Show(ObjectTexts1, false);
  Show(ObjectTexts2, false);
  Show(ObjectTexts2, true);
  if (Player && TeleportPos) Player->SetPosition(TeleportPos->Position());
  OpenedO = true;
  Show(Opredelator, false);
  ContCount() = WrapAdd(ContCount(), 1);
  engine::Prefs().SetInt(keys::kContCount, ContCount());
  Paid(Cost);
  StartRoutine(Bought());
  switch (ContNum) {
    case 1: Marafon::Raise(Marafon::OpenRuContainers(), keys::kOpenRuContainers); break;
    case 2: Marafon::Raise(Marafon::OpenChContainers(), keys::kOpenChContainers); break;
    case 3: Marafon::Raise(Marafon::OpenAmContainers(), keys::kOpenAmContainers); break;
    case 4: Marafon::Raise(Marafon::OpenDuContainers(), keys::kOpenDuContainers); break;
    case 5: Marafon::Raise(Marafon::OpenJaContainers(), keys::kOpenJaContainers); break;
    default: break;
  }
}

engine::Routine Container::Bought() {
  MobAdsSimple::ShowGoGo() = true;
  roll_ = engine::Rand().Range(0, 1000);
  CarsRandomNumber::TakeInt() = roll_;
  Show(Zakrivashka, true);
  co_await engine::Wait(kRevealSeconds);

  // The index of this container's own roll, even if another reveal drew since.
  N = CarsRandomNumber::IndexFor(roll_, CarsRandomNumber::giveInt());
  if (car.empty()) {
    engine::DebugLog("container " + GetObject().Path() + " has no cars to reveal");
    co_return;
  }
  if (N >= static_cast<int>(car.size())) N = static_cast<int>(car.size()) - 1;
  const CarsPrefabsSoviet& entry = car[static_cast<size_t>(N)];
  if (animation) animation->SetTrigger("Open");
  Show(ObjectTexts2, false);
  PlaceCar(entry);
  Show(ButtonSell, true);
  if (price)
    if (auto text = Say("pricePrefix", lang())) price->text = *text + Money(entry.Cost);
  if (name && entry.CarPrefab) name->text = entry.CarPrefab->ToString();

  // The marathon's price classes; a car above 199,999,999 counts in the first three.
  if (entry.Cost > 19'999'999) Marafon::Raise(Marafon::Car20kk(), keys::kCar20kk);
  if (entry.Cost > 39'999'999) Marafon::Raise(Marafon::Car40kk(), keys::kCar40kk);
  if (entry.Cost > 199'999'999) Marafon::Raise(Marafon::Car200kk(), keys::kCar200kk);
  if (entry.Cost <= 500'000) Marafon::Raise(Marafon::Car500k(), keys::kCar500k);

  Plate::Go() = true;
  FollowPlate();
}

namespace {
const auto reg = engine::Reflect<Container>("Container")
                     .Field("ContNum", &Container::ContNum)
                     .Field("N", &Container::N)
                     .Field("BuyMenu", &Container::BuyMenu)
                     .Field("ObjectTexts1", &Container::ObjectTexts1)
                     .Field("ObjectTexts2", &Container::ObjectTexts2)
                     .Field("animation", &Container::animation)
                     .Field("ButtonBuy", &Container::ButtonBuy)
                     .Field("Opredelator", &Container::Opredelator)
                     .Field("Zakrivashka", &Container::Zakrivashka)
                     .Field("ButtonSell", &Container::ButtonSell)
                     .Field("SellMenu", &Container::SellMenu)
                     .Field("price", &Container::price)
                     .Field("priceN", &Container::priceN)
                     .Field("name", &Container::name)
                     .Field("Player", &Container::Player)
                     .Field("TeleportPos", &Container::TeleportPos)
                     .Field("car", &Container::car)
                     .Field("Opening", &Container::Opening)
                     .Field("OpenedO", &Container::OpenedO)
                     .Field("language", &Container::language)
                     .Static("B", &Container::B)
                     .Static("ContCount", &Container::ContCount)
                     .Static("numberplate", &Container::numberplate)
                     .Static("region", &Container::region)
                     .Static("NumberCost", &Container::NumberCost)
                     .Method("Open", &Container::Open)
                     .Method("Close", &Container::Close)
                     .Method("Buy", &Container::Buy)
                     .Method("OpenSell", &Container::OpenSell)
                     .Method("CloseSell", &Container::CloseSell)
                     .Method("Sell", &Container::Sell)
                     .Method("Take", &Container::Take);
}

}  // namespace portlot
