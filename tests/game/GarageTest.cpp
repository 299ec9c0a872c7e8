// The parking garage: every slot's car and plate, records whose plain keys collide, a full
// garage, selling out of a crowded model, and the two small display components.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/ui/Elements.h"
#include "game/garage/CarIMGSet.h"
#include "game/garage/SaveCars.h"
#include "game/garage/SellCar.h"
#include "game/garage/SlotParking.h"
#include "game/state/FreeSlots.h"
#include "game/state/SaveKeys.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::garage::SellCar;
using portlot::garage::SlotParking;
using portlot::keys::CarField;
namespace records = portlot::records;
namespace keys = portlot::keys;

struct StoredCar {
  int model;
  int copy;
  std::string plate;
  std::string region;
  int cost;
  int plateCost;
};

class GarageTest : public ::testing::Test {
 protected:
  testing_support::TestEngine t;

  // Stores a car as a delivery does, through the record scheme.
  void Store(const StoredCar& car) {
    t->store().SetInt(keys::Car(car.model), car.model);
    const int count = t->store().GetInt(keys::CarQuantity(car.model), 0);
    if (car.copy > count) t->store().SetInt(keys::CarQuantity(car.model), car.copy);
    records::SetString(CarField::Number, car.model, car.copy, car.plate);
    records::SetString(CarField::Region, car.model, car.copy, car.region);
    records::SetInt(CarField::Cost, car.model, car.copy, car.cost);
    records::SetInt(CarField::NumberCost, car.model, car.copy, car.plateCost);
  }

  std::vector<SellCar*> Slots() {
    std::vector<SellCar*> out;
    for (auto* c : t->world.ComponentsOfClass("SellCar"))
      out.push_back(static_cast<SellCar*>(c));
    return out;
  }

  // The text of one of the plate labels on the car standing in a slot.
  static std::string PlateLabel(const SellCar& slot, const char* label) {
    engine::Object* car = slot.Car.Get();
    if (!car) return "(no car)";
    engine::Object* plane = car->FindChild("Plane");
    engine::Object* o = plane ? plane->FindChild(label) : nullptr;
    auto* text = o ? o->Get<engine::Label3D>() : nullptr;
    return text ? text->text : "(no label)";
  }

  void ExpectSlot(SellCar& slot, const StoredCar& car) {
    SCOPED_TRACE(fmt::format("model {} copy {}", car.model, car.copy));
    EXPECT_EQ(slot.NumberCar, car.model);
    EXPECT_EQ(slot.Price, car.cost);
    EXPECT_EQ(slot.PriceNumber, car.plateCost);
    EXPECT_EQ(PlateLabel(slot, "Number"), car.plate);
    EXPECT_EQ(PlateLabel(slot, "Region"), car.region);
  }
};

TEST_F(GarageTest, AFullGarageShowsEveryCarWithItsOwnPlateInItsSlot) {
  // 24 cars over eight models, two of them with several copies; stored out of model order.
  std::vector<StoredCar> cars;
  const int models[] = {40, 3, 85, 12, 0, 61, 77, 9};
  const int copies[] = {5, 1, 1, 8, 2, 1, 1, 5};
  for (size_t i = 0; i < std::size(models); ++i)
    for (int k = 1; k <= copies[i]; ++k)
      cars.push_back(
          {models[i], k, fmt::format("P{}-{}", models[i], k), fmt::format("{}", 10 + k), 1000 * models[i] + k, 7 * k});
  ASSERT_EQ(cars.size(), 24u);
  for (const StoredCar& car : cars)
    Store(car);
  t->world.LoadSceneNow("Parking");

  // Ascending models, each model's copies newest first.
  std::sort(cars.begin(), cars.end(), [](const StoredCar& a, const StoredCar& b) {
    return a.model != b.model ? a.model < b.model : a.copy > b.copy;
  });
  auto slots = Slots();
  ASSERT_EQ(slots.size(), 24u);
  for (size_t n = 0; n < 24; ++n)
    ExpectSlot(*slots[n], cars[n]);
  EXPECT_EQ(portlot::FreeSlots::FreeSlot(), 0);
  EXPECT_EQ(t->store().GetInt("Free", -1), 0);
  auto* display = static_cast<SlotParking*>(t->world.ComponentsOfClass("SlotParking").at(0));
  EXPECT_EQ(display->isFull, std::vector<bool>(24, true));
}

TEST_F(GarageTest, RecordsWhosePlainKeysCollideEachShowTheirOwnValues) {
  // Model 1 copy 12 and model 11 copy 2 share "CarNumber112" and the other plain keys.
  for (int k = 1; k <= 12; ++k)
    Store({1, k, fmt::format("A{}", k), "777", 100 + k, k});
  Store({11, 1, "B1", "78", 201, 0});
  Store({11, 2, "B2", "16", 202, 50});
  t->world.LoadSceneNow("Parking");
  auto slots = Slots();
  ExpectSlot(*slots[0], {1, 12, "A12", "777", 112, 12});
  ExpectSlot(*slots[12], {11, 2, "B2", "16", 202, 50});
  ExpectSlot(*slots[13], {11, 1, "B1", "78", 201, 0});

  // Selling model 11's newest copy leaves model 1 copy 12 whole, under its plain keys too.
  slots[12]->Sell();
  EXPECT_EQ(records::GetString(CarField::Number, 1, 12, ""), "A12");
  EXPECT_EQ(t->store().GetString("CarNumber112"), "A12");
  EXPECT_EQ(t->store().GetInt("CarCost112", 0), 112);
  EXPECT_EQ(t->store().GetInt("CarQuantity11", 0), 1);
  t->Frame(1.0 / 60.0);
  t->world.LoadSceneNow("Parking");
  slots = Slots();
  ExpectSlot(*slots[0], {1, 12, "A12", "777", 112, 12});
  ExpectSlot(*slots[12], {11, 1, "B1", "78", 201, 0});
  EXPECT_EQ(slots[13]->Car.Get(), nullptr);
}

TEST_F(GarageTest, PlainKeysFromAnOlderSaveAreStillRead) {
  t->store().SetInt("Car20", 20);
  t->store().SetInt("CarQuantity20", 1);
  t->store().SetString("CarNumber201", "T201TT");
  t->store().SetString("CarRegion201", "70");
  t->store().SetInt("CarCost201", 9000);
  t->store().SetInt("CarNumberCost201", 300);
  t->world.LoadSceneNow("Parking");
  ExpectSlot(*Slots()[0], {20, 1, "T201TT", "70", 9000, 300});
}

TEST_F(GarageTest, SellingFromAModelWithMoreCopiesThanSlotsKeepsEveryOtherRecord) {
  // 26 copies: copies 26 to 3 are shown, 2 and 1 wait in the store.
  for (int k = 1; k <= 26; ++k)
    Store({5, k, fmt::format("E{}", k), "63", 500 + k, k});
  t->world.LoadSceneNow("Parking");
  auto slots = Slots();
  ExpectSlot(*slots[23], {5, 3, "E3", "63", 503, 3});
  // The car of copy 10 is sold: its records go, copy 26's take their place.
  ExpectSlot(*slots[16], {5, 10, "E10", "63", 510, 10});
  slots[16]->Sell();
  EXPECT_EQ(t->store().GetInt("CarQuantity5", 0), 25);
  EXPECT_EQ(records::GetString(CarField::Number, 5, 10, ""), "E26");
  EXPECT_FALSE(records::Has(CarField::Number, 5, 26));
  EXPECT_EQ(t->store().GetInt("Free", -1), 1);
  // The car that was copy 26 now sells as copy 10.
  slots[0]->Sell();
  EXPECT_EQ(t->store().GetInt("CarQuantity5", 0), 24);
  EXPECT_EQ(records::GetString(CarField::Number, 5, 10, ""), "E25");
  EXPECT_FALSE(records::Has(CarField::Number, 5, 25));
  for (int k = 1; k <= 24; ++k)
    EXPECT_TRUE(records::Has(CarField::Cost, 5, k)) << k;

  t->Frame(1.0 / 60.0);
  t->world.LoadSceneNow("Parking");
  slots = Slots();
  std::vector<std::string> shown;
  for (SellCar* slot : slots)
    shown.push_back(PlateLabel(*slot, "Number"));
  // Every car still stored, none of the two sold (E10 and E26), in the order they stood: the
  // records moved between copy indices, the cars did not pass each other.
  const std::vector<std::string> expected = {"E25", "E24", "E23", "E22", "E21", "E20", "E19", "E18",
                                             "E17", "E16", "E15", "E14", "E13", "E12", "E11", "E9",
                                             "E8",  "E7",  "E6",  "E5",  "E4",  "E3",  "E2",  "E1"};
  EXPECT_EQ(shown, expected);
}

TEST_F(GarageTest, CarPictureTurnsBlackAndIconTableHidesOnlyIconsThatExist) {
  engine::World::RegisterScene("GarageIcons", [](engine::Scene& s) {
    engine::Object& holder = s.CreateObject("Icons");
    auto& icons = holder.Add<portlot::garage::SaveCars>();
    for (int i = 0; i < 3; ++i)
      icons.CarsIcons.emplace_back(&holder.AddChild(fmt::format("Icon{}", i)));
    engine::Object& picture = s.CreateObject("Picture");
    auto& image = picture.Add<engine::Image>();
    image.color = {0.8f, 0.2f, 0.1f, 0.5f};
    picture.Add<portlot::garage::CarIMGSet>().Image = &image;
  });
  portlot::garage::SaveCars::SaveCount() = {2, -1, 7};
  t->world.LoadSceneNow("GarageIcons");
  engine::Object* icons = t->world.FindPath("/Icons");
  EXPECT_TRUE(icons->Child(0)->ActiveSelf());
  EXPECT_TRUE(icons->Child(1)->ActiveSelf());
  EXPECT_FALSE(icons->Child(2)->ActiveSelf());
  EXPECT_EQ(t->world.FindPath("/Picture")->Get<engine::Image>()->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

  // Without a table the icons keep what the scene gives them.
  t->Restart();
  EXPECT_TRUE(portlot::garage::SaveCars::SaveCount().empty());
  t->world.LoadSceneNow("GarageIcons");
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(t->world.FindPath("/Icons")->Child(static_cast<size_t>(i))->ActiveSelf());
}

}  // namespace
