// The roll table over every roll a reveal can draw, and a million licence plates from the real
// generator against the plate rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "game/state/CoinText.h"
#include "game/state/DiamondsText.h"
#include "game/state/FreeSlots.h"
#include "game/state/SaveKeys.h"
#include "game/yard/CarDeal.h"
#include "game/yard/CarsRandomNumber.h"
#include "game/yard/Container.h"
#include "game/yard/ContainerEx.h"
#include "game/yard/Plate.h"
#include "game/yard/SpawnLot.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::CarsRandomNumber;
using portlot::Plate;

// How many of the 1000 rolls land on each car index.
constexpr std::array<int, 22> kRollsPerIndex{21, 40, 60, 30, 50, 30, 40, 80, 100, 50, 40,
                                             80, 80, 30, 30, 20, 20, 10, 8,  3,   1,  177};

TEST(RollTableTest, EveryRollOfARevealLandsInItsBand) {
  std::array<int, 22> counts{};
  for (int roll = 0; roll < 1000; ++roll) {
    const int index = CarsRandomNumber::IndexFor(roll, -1);
    ASSERT_GE(index, 0) << "roll " << roll;
    ASSERT_LT(index, 22) << "roll " << roll;
    ++counts[static_cast<size_t>(index)];
  }
  EXPECT_EQ(counts, kRollsPerIndex);

  // Bands are contiguous and in order: each index starts right after the previous one ends.
  int previous = 0;
  for (int roll = 0; roll < 1000; ++roll) {
    const int index = CarsRandomNumber::IndexFor(roll, -1);
    EXPECT_TRUE(index == previous || index == previous + 1) << "roll " << roll;
    previous = index;
  }
}

TEST(RollTableTest, ValuesOutsideTheRollsKeepThePreviousIndex) {
  struct Case {
    int roll, previous, index;
  };
  for (const Case& c : {Case{1000, 3, 21}, Case{-1, 7, 7}, Case{1001, 7, 7}, Case{-1000000, 0, 0}, Case{822, 0, 20},
                        Case{823, 0, 21}}) {
    EXPECT_EQ(CarsRandomNumber::IndexFor(c.roll, c.previous), c.index) << "roll " << c.roll;
  }
}

// 7,791,311,111 / 139,968: every plate's price summed over all digit and letter draws, divided by
// their number (worked out from the rules, and checked by enumeration in the content tests).
constexpr double kExactMeanPlatePrice = 7791311111.0 / 139968.0;

TEST(PlateDrawTest, AMillionPlatesCoverEveryLetterAndRegionAndAverageTheExactPrice) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("PlateDrawTest", [](engine::Scene& s) { s.CreateObject("PlateBoard").Add<Plate>(); });
  t->world.LoadSceneNow("PlateDrawTest");
  Plate* plate = t->world.FindComponent<Plate>();
  ASSERT_NE(plate, nullptr);

  constexpr int kDraws = 1'000'000;
  std::set<std::string> letters, regions;
  std::map<int, int> digits;
  int64_t sum = 0;
  int jackpots = 0;
  for (int i = 0; i < kDraws; ++i) {
    plate->Generate();
    ++digits[plate->b];
    ++digits[plate->c];
    ++digits[plate->d];
    letters.insert(plate->a);
    letters.insert(plate->e);
    letters.insert(plate->f);
    regions.insert(portlot::Container::region());
    sum += Plate::LastCost();
    if (plate->Number == "O000OO") ++jackpots;
    ASSERT_EQ(plate->Number.find('9'), std::string::npos) << plate->Number;
  }
  EXPECT_EQ(digits.size(), 9u);
  EXPECT_EQ(digits.begin()->first, 0);
  EXPECT_EQ(digits.rbegin()->first, 8);
  EXPECT_EQ(letters, (std::set<std::string>{"A", "B", "E", "K", "M", "H", "O", "P", "C", "T", "\u0423", "X"}));
  EXPECT_EQ(regions, (std::set<std::string>{"777", "78", "20", "63", "70", "76", "27", "74", "73", "16"}));
  const double mean = static_cast<double>(sum) / kDraws;
  EXPECT_NEAR(mean, kExactMeanPlatePrice, kExactMeanPlatePrice * 0.01) << "jackpot plates drawn: " << jackpots;
}

// A lot with children of its own ahead of its container: the removal takes the container the
// lot created and nothing else, and the next container takes its place.
TEST(LotTest, RemovalTakesTheLotsOwnContainerWhateverElseTheLotHolds) {
  testing_support::TestEngine t;
  auto crate = std::make_shared<engine::Template>();
  crate->name = "crate";
  crate->build = [](engine::Object& root) { root.Add<portlot::Container>(); };
  engine::World::RegisterScene("LotTest", [crate](engine::Scene& s) {
    engine::Object& lot = s.CreateObject("Lot");
    lot.AddChild("Sign");
    lot.AddChild("Lamp");
    lot.AddChild("PointTP");
    auto& spawn = lot.Add<portlot::SpawnLot>();
    spawn.Containers.assign(6, crate);
  });
  // Template 0, id 1000000, life 30 s; then a 10 s pause; then template 0, id 2000000, life 79 s.
  t->random.Queue({0, 1000000, 30, 10, 0, 2000000, 79});
  t->world.LoadSceneNow("LotTest");
  t.Frames(1);
  engine::Object* lot = t->world.FindPath("/Lot");
  ASSERT_NE(lot, nullptr);
  ASSERT_EQ(lot->ChildCount(), 4u);
  EXPECT_EQ(lot->Child(3)->name, "crate");

  t.Frames(30 * 60 + 2);
  ASSERT_EQ(lot->ChildCount(), 3u);
  EXPECT_EQ(lot->Child(0)->name, "Sign");
  EXPECT_EQ(lot->Child(1)->name, "Lamp");
  EXPECT_EQ(lot->Child(2)->name, "PointTP");

  t.Frames(10 * 60 + 2);
  ASSERT_EQ(lot->ChildCount(), 4u);
  EXPECT_EQ(lot->Child(3)->name, "crate");
  EXPECT_EQ(lot->Get<portlot::SpawnLot>()->ContainerID, 2000000);
}

// A sale and a delivery each sound once; a refused delivery is silent.
TEST(CarDealTest, SalesAndDeliveriesPlayTheirSound) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("CarDealTest", [](engine::Scene&) {});
  t->world.LoadSceneNow("CarDealTest");
  const portlot::RevealedCar car{{}, 1000, 3, "A111AA", "777", 0, "Sedan"};
  portlot::SellCar(portlot::Lang::English, car);
  EXPECT_EQ(t->audio.PlayCount("sale"), 1);

  t->store().SetInt(portlot::keys::kFree, 0);
  EXPECT_FALSE(portlot::DeliverCar(portlot::Lang::English, car, true));
  EXPECT_EQ(t->audio.PlayCount("delivery"), 0);
  t->store().SetInt(portlot::keys::kFree, 1);
  EXPECT_TRUE(portlot::DeliverCar(portlot::Lang::English, car, true));
  EXPECT_EQ(t->audio.PlayCount("delivery"), 1);
  EXPECT_EQ(t->audio.PlayCount("sale"), 1);
}

// Every kind of container raises its own marathon counter, once per purchase, and no other's;
// a kind outside the list raises none.
template <class Box>
void ExpectKindRaises(int kind, std::string_view raised) {
  SCOPED_TRACE(std::string(raised.empty() ? "nothing" : raised) + " from kind " + std::to_string(kind));
  testing_support::TestEngine t;
  engine::World::RegisterScene("KindTest", [](engine::Scene& s) { s.CreateObject("Box").Add<Box>(); });
  t->world.LoadSceneNow("KindTest");
  t.Frames(1);
  portlot::CoinText::Coin() = 1000;
  portlot::DiamondsText::Diamonds() = 1000;
  Box* box = t->world.FindPath("/Box")->Get<Box>();
  box->ContNum = kind;
  box->Buy(10);
  EXPECT_TRUE(box->OpenedO);
  for (std::string_view key :
       {portlot::keys::kOpenRuContainers, portlot::keys::kOpenChContainers, portlot::keys::kOpenAmContainers,
        portlot::keys::kOpenDuContainers, portlot::keys::kOpenJaContainers, portlot::keys::kOpenReContainers,
        portlot::keys::kOpenVoContainers})
    EXPECT_EQ(t->store().GetInt(key, 0), key == raised ? 1 : 0) << key;
}

TEST(ContainerKindTest, EachKindRaisesItsOwnMarathonCounter) {
  using namespace portlot::keys;
  const std::pair<int, std::string_view> coin[] = {{0, ""},
                                                   {1, kOpenRuContainers},
                                                   {2, kOpenChContainers},
                                                   {3, kOpenAmContainers},
                                                   {4, kOpenDuContainers},
                                                   {5, kOpenJaContainers},
                                                   {6, ""},
                                                   {-1, ""}};
  for (auto [kind, key] : coin)
    ExpectKindRaises<portlot::Container>(kind, key);
  const std::pair<int, std::string_view> crystal[] = {{0, ""}, {1, kOpenReContainers}, {2, kOpenVoContainers}, {3, ""}};
  for (auto [kind, key] : crystal)
    ExpectKindRaises<portlot::ContainerEx>(kind, key);
}

}  // namespace
