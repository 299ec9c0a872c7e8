#include "game/yard/ContainerEx.h"

#include "engine/Engine.h"
#include "game/marathon/Marafon.h"
#include "game/state/DiamondsText.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/ui/MobAdsSimple.h"
#include "game/yard/Plate.h"

namespace portlot {

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) { ShowObject(o, shown); }
}  // namespace

void ContainerEx::OnCreate() {
  Opening = true;  // never removed from its lot until its car is sold or delivered
  Show(ButtonSell, false);
  Show(Zakrivashka, false);
  Show(SellMenu, false);
  Show(ObjectTexts2, false);
  Player = engine::GetWorld().FindWithTag("Player");
}

void ContainerEx::StorePayment() { engine::Prefs().SetInt(keys::kDiamonds, DiamondsText::Diamonds()); }

void ContainerEx::OnFrame() { language = engine::Prefs().GetString(keys::kLanguage); }

// While a bought car is undecided the buy menu stays shut: closing it would let the lot take the
// container away with the car.
void ContainerEx::Open() {
  if (OpenedO) return;
  Show(Zakrivashka, true);
  Show(ButtonBuy, false);
  Show(BuyMenu, true);
}

void ContainerEx::Close() {
  if (OpenedO) return;
  Show(Zakrivashka, false);
  Show(ButtonBuy, false);
  Show(BuyMenu, false);
}

void ContainerEx::Buy(int Cost) {
  if (OpenedO) return;  // one container holds one car: never charge for it twice
  if (!AcceptPrice(Cost, GetObject().Path())) return;
  if (DiamondsText::Diamonds() < Cost) {
    Announce(lang(), "notEnoughCrystals");
    Close();
    return;
  }
  // Stored with the sale or the delivery that ends the purchase, like the coin container's coins:
  // leaving before either gives the crystals back.
  wallet::TakeCrystals(Cost);
  Show(BuyMenu, false);
  Show(ButtonBuy, false);
  Show(ObjectTexts1, false);
  Show(ObjectTexts2, false);
  Show(ObjectTexts2, true);
  if (Player && TeleportPos) Player->SetPosition(TeleportPos->Position());
  OpenedO = true;
  Show(Opredelator, false);
  Paid(Cost);
  StartRoutine(Bought());
  if (ContNum == 1) Marafon::Raise(Marafon::OpenReContainers(), keys::kOpenReContainers);
  if (ContNum == 2) Marafon::Raise(Marafon::OpenVoContainers(), keys::kOpenVoContainers);
}

engine::Routine ContainerEx::Bought() {
  MobAdsSimple::ShowGoGo() = true;
  Show(Zakrivashka, true);
  co_await engine::Wait(kRevealSeconds);
  N = engine::Rand().Range(0, kChoices);
  if (car.empty()) {
    engine::DebugLog("crystal container " + GetObject().Path() + " has no cars to reveal");
    co_return;
  }
  if (N >= static_cast<int>(car.size())) N = static_cast<int>(car.size()) - 1;
  const CarsPrefabsEx& entry = car[static_cast<size_t>(N)];
  if (animation) animation->SetTrigger("Open");
  Show(ObjectTexts2, false);
  PlaceCar(entry);
  Show(ButtonSell, true);
  engine::DebugLog("nol");
  if (price)
    if (auto text = Say("pricePrefix", lang())) price->text = *text + Money(entry.Cost);
  engine::DebugLog("odin");
  if (name && entry.CarPrefab) name->text = entry.CarPrefab->ToString();
  Plate::Go() = true;
  engine::DebugLog("dwa");
  FollowPlate();
}

namespace {
const auto reg = engine::Reflect<ContainerEx>("ContainerEx")
                     .Field("ContNum", &ContainerEx::ContNum)
                     .Field("N", &ContainerEx::N)
                     .Field("ObjectTexts1", &ContainerEx::ObjectTexts1)
                     .Field("ObjectTexts2", &ContainerEx::ObjectTexts2)
                     .Field("animation", &ContainerEx::animation)
                     .Field("ButtonBuy", &ContainerEx::ButtonBuy)
                     .Field("Opredelator", &ContainerEx::Opredelator)
                     .Field("BuyMenu", &ContainerEx::BuyMenu)
                     .Field("Zakrivashka", &ContainerEx::Zakrivashka)
                     .Field("ButtonSell", &ContainerEx::ButtonSell)
                     .Field("SellMenu", &ContainerEx::SellMenu)
                     .Field("price", &ContainerEx::price)
                     .Field("priceN", &ContainerEx::priceN)
                     .Field("name", &ContainerEx::name)
                     .Field("Player", &ContainerEx::Player)
                     .Field("TeleportPos", &ContainerEx::TeleportPos)
                     .Field("language", &ContainerEx::language)
                     .Field("car", &ContainerEx::car)
                     .Field("Opening", &ContainerEx::Opening)
                     .Field("OpenedO", &ContainerEx::OpenedO)
                     .Static("B", &ContainerEx::B)
                     .Static("numberplate", &ContainerEx::numberplate)
                     .Static("region", &ContainerEx::region)
                     .Static("NumberCost", &ContainerEx::NumberCost)
                     .Method("Open", &ContainerEx::Open)
                     .Method("Close", &ContainerEx::Close)
                     .Method("Buy", &ContainerEx::Buy)
                     .Method("OpenSell", &ContainerEx::OpenSell)
                     .Method("CloseSell", &ContainerEx::CloseSell)
                     .Method("Sell", &ContainerEx::Sell)
                     .Method("Take", &ContainerEx::Take);
}

}  // namespace portlot
