/*
 * Supplies the coin container's own steps for the purchase and sale that its CarPurchase and
 * CarOffer bases run. Buy calls CountPurchase and starts the Bought routine, which calls DrawCar
 * before the wait, PickCar after it and Revealed once the car is placed. The roll belongs to the
 * instance, while the purchase count and the plate values live in GameState and are shared by all
 * coin containers. OnFrame turns that shared count into crystals.
 */
#include "game/yard/Container.h"

#include "engine/Engine.h"
#include "game/marathon/Marafon.h"
#include "game/marathon/PriceClass.h"
#include "game/state/DiamondsText.h"
#include "game/state/SaveKeys.h"
#include "game/yard/CarsRandomNumber.h"

namespace portlot {

void Container::OnCreate() {
  language = engine::Prefs().GetString(keys::kLanguage);
  // ShowObject skips an empty reference, so a container set up without one of these objects still
  // gets through creation.
  ShowObject(ButtonSell, false);
  ShowObject(Zakrivashka, false);
  ShowObject(SellMenu, false);
  ShowObject(ObjectTexts2, false);
  // The value in memory is the fallback, so a missing key leaves the count as it is.
  ContCount() = engine::Prefs().GetInt(keys::kContCount, ContCount());
  Player = engine::GetWorld().FindWithTag("Player");
}

// Every 30th coin container bought earns a crystal, counted across runs.
void Container::OnFrame() {
  // The count is shared, so the first container to see 30 pays and resets it; the others then read
  // 0 in the same frame and pay nothing more.
  if (ContCount() >= kCoinsPerCrystal) {
    ContCount() = 0;
    engine::Prefs().SetInt(keys::kContCount, 0);
    wallet::AddCrystals(1);
    engine::Prefs().SetInt(keys::kDiamonds, DiamondsText::Diamonds());
  }
}

// The coin container draws its roll as the doors shut and takes the index of that roll, even if
// another reveal drew since, as they open.
void Container::DrawCar() {
  roll_ = engine::Rand().Range(0, 1000);
  // The shared copy feeds CarsRandomNumber's own frame step; PickCar reads roll_ instead.
  CarsRandomNumber::TakeInt() = roll_;
}

// If this container rolled 15 and another then rolled 900, this one still picks index 0, not 21.
// The shared index is only the fallback for a roll outside the table. Bought cuts the result down
// to the last entry when the list is shorter: with 10 cars, 21 becomes 9.
int Container::PickCar() const {
  return CarsRandomNumber::IndexFor(roll_, CarsRandomNumber::giveInt());
}

// The order is the meaning: Buy reads entry ContNum - 1, so container 1 raises the first counter,
// and a number outside 1 to 5 raises none. The array is static because the returned span only
// points to it.
std::span<const KindCounter> Container::KindCounters() {
  static constexpr KindCounter kinds[] = {{&Marafon::OpenRuContainers, keys::kOpenRuContainers},
                                          {&Marafon::OpenChContainers, keys::kOpenChContainers},
                                          {&Marafon::OpenAmContainers, keys::kOpenAmContainers},
                                          {&Marafon::OpenDuContainers, keys::kOpenDuContainers},
                                          {&Marafon::OpenJaContainers, keys::kOpenJaContainers}};
  return kinds;
}

// Every purchase counts towards the next crystal.
void Container::CountPurchase() {
  // Only counts and stores; the crystal itself is paid by the next OnFrame that finds the count at
  // 30.
  ContCount() = WrapAdd(ContCount(), 1);
  engine::Prefs().SetInt(keys::kContCount, ContCount());
}

// The marathon's price classes; a car above 199,999,999 counts in the first three.
void Container::Revealed(const CarsPrefabsSoviet& entry) {
  // The tests are independent, with no else, so one car can raise several counters. The floors are
  // exclusive and the cheap top is inclusive: a price equal to a floor does not count for that
  // class. This runs at the reveal, whether the car is later sold or delivered.
  if (entry.Cost > kCar20kkFloor) Marafon::Raise(Marafon::Car20kk(), keys::kCar20kk);
  if (entry.Cost > kCar40kkFloor) Marafon::Raise(Marafon::Car40kk(), keys::kCar40kk);
  if (entry.Cost > kCar200kkFloor) Marafon::Raise(Marafon::Car200kk(), keys::kCar200kk);
  if (entry.Cost <= kCheapCarTop) Marafon::Raise(Marafon::Car500k(), keys::kCar500k);
}

namespace {
// The buy and sell methods come from the two base templates but are registered here under
// Container; roll_ is not registered.
const auto reflectedContainer = engine::Reflect<Container>("Container")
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
                                    .Field("SellName", &Container::SellName)
                                    .Field("SellCost", &Container::SellCost)
                                    .Field("SellTotal", &Container::SellTotal)
                                    .Field("name", &Container::name)
                                    .Field("Player", &Container::Player)
                                    .Field("TeleportPos", &Container::TeleportPos)
                                    .Field("Burst", &Container::Burst)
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
