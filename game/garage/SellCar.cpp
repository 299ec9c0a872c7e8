#include "game/garage/SellCar.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/garage/SlotParking.h"
#include "game/marathon/Marafon.h"
#include "game/state/CoinText.h"
#include "game/state/FreeSlots.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/Quantity.h"
#include "game/state/SaveKeys.h"
#include "game/state/Stats.h"

namespace portlot::garage {

using keys::CarField;

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

constexpr CarField kFields[] = {CarField::Number, CarField::Region, CarField::Cost, CarField::NumberCost,
                                CarField::Arrival};

// Copy `from`'s records become copy `to`'s; a record `from` lacks (a prize car's region) is
// absent for `to` as well.
void MoveRecords(int m, int from, int to) {
  for (CarField field : kFields) {
    if (!records::Has(field, m, from)) {
      records::Delete(field, m, to);
    } else if (field == CarField::Number || field == CarField::Region) {
      records::SetString(field, m, to, records::GetString(field, m, from, ""));
    } else {
      records::SetInt(field, m, to, records::GetInt(field, m, from, 0));
    }
  }
}
}  // namespace

void SellCar::OnCreate() {
  engine::Object* canvas = engine::GetWorld().Find("Canvas");
  ParkingScript() = canvas ? canvas->Get<SlotParking>() : nullptr;
  Show(Menu, false);
}

void SellCar::OnFrame() {
  language = engine::Prefs().GetString(keys::kLanguage);
  if (!Car) Show(SellTrigger, false);
  // The open panel's plate price line follows a switch of the language.
  if (Menu && Menu->ActiveSelf() && language != pricedIn_) ShowPlatePrice();
}

void SellCar::Open() {
  if (name && Car) name->text = Car->ToString();
  if (price) price->text = Money(Price);
  ShowPlatePrice();
  Show(Menu, true);
}

void SellCar::ShowPlatePrice() {
  pricedIn_ = language;
  if (pricenumber)
    if (auto text = Say("plateCostPrefix", LangOf(language))) pricenumber->text = *text + Money(PriceNumber);
}

void SellCar::Close() {
  Show(Menu, false);
}

void SellCar::Sell() {
  // An empty slot, or one already sold, has nothing to sell: never pay twice or delete the
  // records of a car still standing elsewhere.
  if (!Car) return;
  const int m = NumberCar;
  if (m < 0 || m >= keys::kModelCount) {
    engine::DebugLog(fmt::format("Parking: slot {} holds model {}, which does not exist", GetObject().Path(), m));
    return;
  }
  auto& prefs = engine::Prefs();
  Marafon::Raise(Marafon::SellOnParking(), keys::kSellOnParking);
  FreeSlots::FreeSlot() = prefs.GetInt(keys::kFree, FreeSlots::FreeSlot());
  int& count = Quantity::Int()[static_cast<size_t>(m)];
  count = prefs.GetInt(keys::CarQuantity(m), count);
  const int c = count;

  // The model's highest copy index goes. When this car was another copy, the highest copy's
  // records move into this car's index first, so the records of the car sold are the ones that
  // leave and the car still standing keeps its plate and prices.
  if (copy >= 1 && copy < c) {
    MoveRecords(m, c, copy);
    if (ParkingScript())
      for (auto& slot : ParkingScript()->Slot)
        if (SellCar* other = slot ? slot->Get<SellCar>() : nullptr;
            other && other != this && other->Car && other->NumberCar == m && other->copy == c)
          other->copy = copy;
  }
  records::Delete(CarField::Number, m, c);
  records::Delete(CarField::Region, m, c);
  records::Delete(CarField::Cost, m, c);
  count = c - 1;
  FreeSlots::FreeSlot() += 1;
  prefs.SetInt(keys::kFree, FreeSlots::FreeSlot());
  if (count == 0) prefs.DeleteKey(keys::Car(m));
  records::Delete(CarField::NumberCost, m, c);
  records::Delete(CarField::Arrival, m, c);
  wallet::AddCoins(static_cast<int64_t>(Price) + PriceNumber);
  prefs.SetInt(keys::kCoins, CoinText::Coin());
  prefs.SetInt(keys::CarQuantity(m), count);
  stats::CountSale(static_cast<int64_t>(Price) + PriceNumber, true);

  Show(SellCheck, false);
  Show(Button, false);
  Show(Menu, false);
  engine::GetAudio().PlayOneShot(engine::AudioClip{"sale", 1.0f}, 0.9f, engine::GetTime().time, GetObject().Path());
  engine::GetWorld().Destroy(Car.Get());
  Car.Reset();
  copy = 0;
  // The slot is free again for the display too.
  if (ParkingScript()) ParkingScript()->Vacate(GetObject());
}

namespace {
const auto reflectedSellCar = engine::Reflect<SellCar>("SellCar")
                                  .Field("Menu", &SellCar::Menu)
                                  .Field("Price", &SellCar::Price)
                                  .Field("PriceNumber", &SellCar::PriceNumber)
                                  .Field("Button", &SellCar::Button)
                                  .Field("name", &SellCar::name)
                                  .Field("price", &SellCar::price)
                                  .Field("pricenumber", &SellCar::pricenumber)
                                  .Field("Car", &SellCar::Car)
                                  .Field("NumberCar", &SellCar::NumberCar)
                                  .Field("SellTrigger", &SellCar::SellTrigger)
                                  .Field("SellCheck", &SellCar::SellCheck)
                                  .Field("language", &SellCar::language)
                                  .Static("ParkingScript", &SellCar::ParkingScript)
                                  .Method("Open", &SellCar::Open)
                                  .Method("Close", &SellCar::Close)
                                  .Method("Sell", &SellCar::Sell);
}

}  // namespace portlot::garage
