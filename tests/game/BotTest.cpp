// The bot plays as a player: from a new game it takes the first prize, buys the garage at the
// terminal and buys and sells containers it walked up to; asked by a quest, it travels to the
// garage, sells a stored car there and comes back. It touches the game only through the stick
// and the buttons on screen.
#include <gtest/gtest.h>

#include "game/bot/Bot.h"
#include "game/marathon/Marafon.h"
#include "game/state/SaveKeys.h"
#include "tests/support/TestEngine.h"

namespace {

void Play(testing_support::TestEngine& t, portlot::bot::Bot& bot, double seconds) {
  portlot::bot::HeadlessHands hands;
  const double end = t->time.time + seconds;
  while (t->time.time < end) {
    t->Frame(1.0 / 60.0);
    hands.Apply(*t.engine, bot.Step(*t.engine));
  }
}

TEST(Bot, NewGameTakesThePrizeBuysTheGarageAndOpensContainers) {
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  engine::Object* player = t->world.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const glm::vec3 start = player->Position();
  portlot::bot::Bot bot;
  Play(t, bot, 360.0);
  auto& store = engine::Prefs();
  EXPECT_TRUE(store.HasKey(portlot::keys::Prize(1)));
  EXPECT_TRUE(store.HasKey(portlot::keys::BuyPlace(5))) << "the garage is bought";
  EXPECT_EQ(store.GetInt(portlot::keys::kFree, -1), 24);
  // The level's quests ask for the cheapest kind; the bot walked to them to open the buy menu.
  EXPECT_GE(store.GetInt(portlot::keys::kOpenRuContainers, 0), 2);
  EXPECT_GT(glm::length(t->world.FindWithTag("Player")->Position() - start), 1.0f);
  EXPECT_GT(bot.Presses(), 10);
  EXPECT_FALSE(bot.Done());
}

TEST(Bot, SellsInTheGarageWhenAQuestAsksAndComesBack) {
  testing_support::TestEngine t;
  auto& store = engine::Prefs();
  // Level 4, whose quests ask for a sale in the garage; one car stored, no coins.
  store.SetInt("lvl", 4);
  store.SetInt("Exp", 30'000);
  store.SetInt(portlot::keys::BuyPlace(5), 0);
  store.SetInt(portlot::keys::kFree, 23);
  store.SetInt(portlot::keys::Car(12), 12);
  store.SetInt(portlot::keys::CarQuantity(12), 1);
  store.SetInt("CarCost121", 900'000);
  store.SetInt("CarNumberCost121", 0);
  store.SetString("CarNumber121", "A123BC");
  store.SetString("CarRegion121", "77");
  for (int n = 1; n <= 4; ++n)
    store.SetInt(portlot::keys::Prize(n), 0);
  store.SetInt(portlot::keys::kCoins, 0);
  store.CommitFrame();
  ASSERT_TRUE(t->world.LoadSceneNow("Port"));
  portlot::bot::Bot bot;
  Play(t, bot, 30.0);
  EXPECT_EQ(store.GetInt(portlot::keys::kSellOnParking, 0), 1);
  EXPECT_EQ(store.GetInt(portlot::keys::kFree, -1), 24);
  EXPECT_FALSE(store.HasKey(portlot::keys::Car(12)));
  EXPECT_EQ(t->world.CurrentName(), "Port") << "back in the yard after the sale";
}

}  // namespace
