// Two games in one process: each engine holds its own run of the game, so neither sees the other's
// wallet, marathon counters, plates or lots, and a restart starts the game's values afresh.
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "game/marathon/Marafon.h"
#include "game/state/CoinText.h"
#include "game/yard/Container.h"
#include "game/yard/Plate.h"
#include "game/yard/SpawnLot.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::CoinText;
using portlot::Container;
using portlot::Marafon;
using portlot::Plate;
using portlot::SpawnLot;

constexpr int kRustPrice = 1'500'000;

// The Port with its lots' draws fixed: the first coin lot holds a Rust container.
void LoadPort(testing_support::TestEngine& t) {
  t->random.Queue({0,  1000000, 79,      0,  1000001, 79,      0,  1000002, 79, 0,       1000003,
                   79, 0,       1000004, 79, 0,       1000005, 79, 2000000, 14, 2000001, 14});
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  t.Frames(1);
}

// What a new game holds before any scene has loaded its save.
void ExpectDefaults() {
  EXPECT_EQ(CoinText::Coin(), 0);
  EXPECT_EQ(Marafon::OpenRuContainers(), 0);
  EXPECT_EQ(Marafon::lvl(), 1);
  EXPECT_EQ(Container::ContCount(), 0);
  EXPECT_FALSE(Container::B());
  EXPECT_EQ(Plate::Drawn(), 0);
  EXPECT_FALSE(SpawnLot::ShouldSpawn());
}

TEST(GameStateTest, TwoGamesInOneProcessKeepTheirOwnWalletCountersAndLots) {
  testing_support::TestEngine first;
  LoadPort(first);
  ASSERT_EQ(CoinText::Coin(), CoinText::kNewGameCoins);
  Container* rust = first->world.FindComponent<Container>();
  ASSERT_NE(rust, nullptr);
  ASSERT_EQ(rust->ContNum, 1);
  rust->Open();
  rust->Buy(kRustPrice);
  first.Frames(11 * 60);  // the doors open on the car, which takes the next plate
  SpawnLot::ShouldSpawn() = true;
  ASSERT_EQ(CoinText::Coin(), CoinText::kNewGameCoins - kRustPrice);
  ASSERT_EQ(Marafon::OpenRuContainers(), 1);
  ASSERT_EQ(Container::ContCount(), 1);
  ASSERT_TRUE(Container::B());
  ASSERT_GE(Plate::Drawn(), 1);
  engine::Object* firstCar = Container::B().Get();
  const int firstPlates = Plate::Drawn();

  {
    testing_support::TestEngine second;  // the running game until it ends
    ExpectDefaults();
    LoadPort(second);
    EXPECT_EQ(CoinText::Coin(), CoinText::kNewGameCoins);
    // The reflected names reach this game's values, not the first's.
    const engine::ClassInfo& coinText = *engine::Registry::Get().Find("CoinText");
    EXPECT_EQ(coinText.statics.at("Coin").set(nullptr, engine::Value::Int(5)), "");
    EXPECT_EQ(CoinText::Coin(), 5);
    Marafon::lvl() = 7;
  }

  // Back in the first game: its own values, and it plays on.
  EXPECT_EQ(CoinText::Coin(), CoinText::kNewGameCoins - kRustPrice);
  EXPECT_EQ(Marafon::OpenRuContainers(), 1);
  EXPECT_EQ(Marafon::lvl(), 1);
  EXPECT_EQ(Container::ContCount(), 1);
  EXPECT_EQ(Container::B().Get(), firstCar);
  EXPECT_EQ(Plate::Drawn(), firstPlates);
  EXPECT_TRUE(SpawnLot::ShouldSpawn());
  first.Frames(2);
  rust->Sell();
  EXPECT_EQ(first->store().GetInt("OpenRuContainers", 0), 1);
  EXPECT_GT(CoinText::Coin(), CoinText::kNewGameCoins - kRustPrice);

  // A restart is a new run: every shared value starts again from the new game's.
  first->Restart();
  ExpectDefaults();
}

}  // namespace
