/*
 * Hands out the ten marathon prizes, one for each level, and remembers each taken one by a key in
 * the prefs. OnFrame offers the button of a prize whose level is reached and whose key is missing.
 * Each take checks AlreadyTaken, gives the prize and then calls Taken, which writes the key and
 * swaps the button for the mark. That order matters: the key blocks any further take, so it may be
 * written only once the prize has been given. Car prizes go through TakeCar, which refuses when
 * the garage is full.
 */
#include "game/marathon/MarafonPrizes.h"

#include <array>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/marathon/Marafon.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/state/FreeSlots.h"
#include "game/state/GarageBays.h"
#include "game/state/Money.h"
#include "game/state/Quantity.h"
#include "game/state/SaveKeys.h"

namespace portlot {

namespace {

// The lists are indexed by prize number from 1. An index outside the list gives null, which
// SetShown ignores.
engine::Object* At(const std::vector<engine::Ref<engine::Object>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].Get() : nullptr;
}

void SetShown(engine::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

// "Prize1" .. "Prize10", built once: the buttons look them up every frame.
const std::string& PrizeKey(int n) {
  // Filled on the first call; the extra entry lets the prize number serve as the index. n must be
  // 1 to kPrizes, as the lookup below is unchecked.
  static const auto keysByPrize = [] {
    std::array<std::string, MarafonPrizes::kPrizes + 1> out;
    for (int i = 1; i <= MarafonPrizes::kPrizes; ++i)
      out[static_cast<size_t>(i)] = keys::Prize(i);
    return out;
  }();
  return keysByPrize[static_cast<size_t>(n)];
}

void AddCrystals(int n) {
  wallet::AddCrystals(n);
  // The prefs hold the balance, not the amount added, so it is read after the crystals are in.
  engine::Prefs().SetInt(keys::kDiamonds, DiamondsText::Diamonds());
}

}  // namespace

void MarafonPrizes::OnCreate() {
  // Take9 shows Oboi at once; this brings it back whenever the scene is created later, and hides
  // it while prize 9 is not taken.
  SetShown(Oboi.Get(), engine::Prefs().HasKey(PrizeKey(9)));
}

void MarafonPrizes::OnFrame() {
  auto& p = engine::Prefs();
  for (int n = 1; n <= kPrizes; ++n) {
    // Only the key's presence counts, so a prize stored with the value 0 is still taken.
    const bool taken = p.HasKey(PrizeKey(n));
    // Buttons are only switched on here; Taken switches them off. The level is read every frame,
    // so a level-up shows the next button without reloading the scene: at level 3 prizes 1 to 3
    // are on offer.
    if (Marafon::lvl() >= n && !taken) SetShown(At(PrizesButton, n), true);
    // A prize taken in an earlier session (or another scene) says so where its button was.
    if (engine::Object* mark = At(PrizesTaken, n); mark && mark->ActiveSelf() != taken) SetShown(mark, taken);
  }
}

void MarafonPrizes::Open(int Number) {
  // Hiding all of them first leaves at most one panel open. A Number outside the list leaves them
  // all closed.
  for (int n = 1; n <= kPrizes; ++n)
    SetShown(At(PrizesCanv, n), false);
  SetShown(At(PrizesCanv, Number), true);
}

// A prize is taken once: a second press that reaches a take before its button is gone (two quick
// clicks in one frame) gives nothing more.
bool MarafonPrizes::AlreadyTaken(int n) {
  return engine::Prefs().HasKey(PrizeKey(n));
}

// Every take ends the same way: the key that keeps the prize taken, and its button gone.
void MarafonPrizes::Taken(int n, int value) {
  // Without this key OnFrame would switch the button on again in the next frame.
  engine::Prefs().SetInt(PrizeKey(n), value);
  SetShown(At(PrizesButton, n), false);
  SetShown(At(PrizesTaken, n), true);
}

// A prize car goes straight into the garage as the model's newest copy. With no free slot
// nothing happens and the prize stays to be taken later.
bool MarafonPrizes::TakeCar(int model, int cost) {
  auto& p = engine::Prefs();
  FreeSlots::FreeSlot() = p.GetInt(keys::kFree, FreeSlots::FreeSlot());
  // Leaves before anything is written to the prefs, so a refused car leaves no half-made records.
  if (FreeSlots::FreeSlot() < 1) return false;
  int& owned = Quantity::Int().at(static_cast<size_t>(model));
  // The count in memory cannot be used alone: SlotParking::Place lowers it for each car it shows.
  // With 3 copies stored and all shown, memory says 0 and the new car would overwrite copy 1; the
  // prefs say 3, so it becomes copy 4.
  owned = p.GetInt(keys::CarQuantity(model), owned);
  // The next copy index, so that a copy already stored keeps its records.
  const int copy = WrapAdd(owned, 1);
  using keys::CarField;
  // No region record is written for a prize car, so SlotParking::Place shows Container::region()
  // on its plate.
  records::SetString(CarField::Number, model, copy, numberplate());
  records::SetInt(CarField::NumberCost, model, copy, NumberCost());
  // One key for the model, shared by all its copies; SellCar::Sell deletes it when the last copy
  // goes.
  p.SetInt(keys::Car(model), model);
  records::SetInt(CarField::Cost, model, copy, cost);
  // The garage fills its slots in order of arrival, so a record left out here would leave the
  // car's place to StampMissing.
  records::SetInt(CarField::Arrival, model, copy, bays::NextArrival());
  FreeSlots::FreeSlot() -= 1;
  p.SetInt(keys::kFree, FreeSlots::FreeSlot());
  // The count now includes the new copy, which keeps the records numbered 1 to the count, as a
  // sale expects.
  owned = copy;
  p.SetInt(keys::CarQuantity(model), owned);
  return true;
}

void MarafonPrizes::Take1() {
  if (AlreadyTaken(1)) return;
  SetShown(ButtonZabroshka.Get(), false);
  // Prize number and place number are separate: prize 1 is place 6, while in Take7 both are 7.
  engine::Prefs().SetInt(keys::BuyPlace(6), 0);
  Taken(1, Prize1());
}
void MarafonPrizes::Take2() {
  if (AlreadyTaken(2)) return;
  AddCrystals(1);
  Taken(2, Prize2());
}
void MarafonPrizes::Take3() {
  if (AlreadyTaken(3)) return;
  // With a full garage Taken is not reached, so the button stays and a later press tries again.
  if (TakeCar(kCarOf3, kCostOf3)) Taken(3, Prize3());
}
void MarafonPrizes::Take4() {
  if (AlreadyTaken(4)) return;
  AddCrystals(2);
  Taken(4, Prize4());
}
void MarafonPrizes::Take5() {
  if (AlreadyTaken(5)) return;
  wallet::AddCoins(kCoinsOf5);
  // Has to follow AddCoins, or the balance without the prize would be stored.
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  Taken(5, Prize5());
}
void MarafonPrizes::Take6() {
  if (AlreadyTaken(6)) return;
  AddCrystals(2);
  Taken(6, Prize6());
}
void MarafonPrizes::Take7() {
  if (AlreadyTaken(7)) return;
  SetShown(ButtonPaluba.Get(), false);
  engine::Prefs().SetInt(keys::BuyPlace(7), 0);
  Taken(7, Prize7());
}
void MarafonPrizes::Take8() {
  if (AlreadyTaken(8)) return;
  AddCrystals(4);
  Taken(8, Prize8());
}
void MarafonPrizes::Take9() {
  if (AlreadyTaken(9)) return;
  // Shown here because OnCreate looks at the key only once, before this take.
  SetShown(Oboi.Get(), true);
  Taken(9, Prize9());
}
void MarafonPrizes::Take10() {
  if (AlreadyTaken(10)) return;
  // The same rule as in Take3: no free slot, no key.
  if (TakeCar(kCarOf10, kCostOf10)) Taken(10, Prize10());
}

namespace {
// TakeCar, Taken and AlreadyTaken are left out of the registry: they are steps inside a take, and
// calling Taken by itself would use up a prize without giving it.
const auto reflectedMarafonPrizes = engine::Reflect<MarafonPrizes>("MarafonPrizes")
                                        .Static("Prize1", &MarafonPrizes::Prize1)
                                        .Static("Prize2", &MarafonPrizes::Prize2)
                                        .Static("Prize3", &MarafonPrizes::Prize3)
                                        .Static("Prize4", &MarafonPrizes::Prize4)
                                        .Static("Prize5", &MarafonPrizes::Prize5)
                                        .Static("Prize6", &MarafonPrizes::Prize6)
                                        .Static("Prize7", &MarafonPrizes::Prize7)
                                        .Static("Prize8", &MarafonPrizes::Prize8)
                                        .Static("Prize9", &MarafonPrizes::Prize9)
                                        .Static("Prize10", &MarafonPrizes::Prize10)
                                        .Static("NumberCost", &MarafonPrizes::NumberCost)
                                        .Static("numberplate", &MarafonPrizes::numberplate)
                                        .Field("PrizesCanv", &MarafonPrizes::PrizesCanv)
                                        .Field("PrizesButton", &MarafonPrizes::PrizesButton)
                                        .Field("PrizesTaken", &MarafonPrizes::PrizesTaken)
                                        .Field("Oboi", &MarafonPrizes::Oboi)
                                        .Field("ButtonPaluba", &MarafonPrizes::ButtonPaluba)
                                        .Field("ButtonZabroshka", &MarafonPrizes::ButtonZabroshka)
                                        .Method("Open", &MarafonPrizes::Open)
                                        .Method("Take1", &MarafonPrizes::Take1)
                                        .Method("Take2", &MarafonPrizes::Take2)
                                        .Method("Take3", &MarafonPrizes::Take3)
                                        .Method("Take4", &MarafonPrizes::Take4)
                                        .Method("Take5", &MarafonPrizes::Take5)
                                        .Method("Take6", &MarafonPrizes::Take6)
                                        .Method("Take7", &MarafonPrizes::Take7)
                                        .Method("Take8", &MarafonPrizes::Take8)
                                        .Method("Take9", &MarafonPrizes::Take9)
                                        .Method("Take10", &MarafonPrizes::Take10);
}

}  // namespace portlot
