// The odds panel against figures worked out here from the content and the roll table as the
// rules state them: for every container kind, each car's share of the draws, the expected
// return, and what the rows say.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "game/content/Content.h"
#include "game/scenes/Templates.h"
#include "game/state/Money.h"
#include "game/yard/OddsPanel.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::OddsPanel;
namespace content = portlot::content;

// Rolls out of 1000 that open each car index.
constexpr std::array<int, 22> kRollsPerIndex{21, 40, 60, 30, 50, 30, 40, 80, 100, 50, 40,
                                             80, 80, 30, 30, 20, 20, 10, 8,  3,   1,  177};
// The mean plate price over every plate the generator can draw.
constexpr double kMeanPlatePrice = 7791311111.0 / 139968.0;

struct Expected {
  std::map<int, int> shares;  // model -> draws
  int outOf = 0;
  double expectedReturn = 0.0;
};

Expected ExpectCoin(const content::CoinKind& kind) {
  Expected e{{}, 1000, kMeanPlatePrice};
  for (size_t i = 0; i < kRollsPerIndex.size(); ++i) {
    const int model = kind.cars[i];
    e.shares[model] += kRollsPerIndex[i];
    e.expectedReturn += content::Get().cars[static_cast<size_t>(model)].price * kRollsPerIndex[i] / 1000.0;
  }
  return e;
}

Expected ExpectCrystal(const content::CrystalKind& kind) {
  Expected e{{}, 6, kMeanPlatePrice};
  for (size_t i = 0; i < 6; ++i) {
    e.shares[kind.cars[i]] += 1;
    e.expectedReturn += content::Get().cars[static_cast<size_t>(kind.cars[i])].price / 6.0;
  }
  return e;
}

// Builds one container from its template in a scene of its own and opens its odds panel.
OddsPanel& OpenOdds(testing_support::TestEngine& t, const engine::TemplateRef& prototype) {
  engine::World::RegisterScene("OddsTest", [](engine::Scene&) {});
  t->world.LoadSceneNow("OddsTest");
  t->world.Instantiate(prototype);
  t.Frames(1);
  OddsPanel* odds = t->world.FindComponent<OddsPanel>();
  EXPECT_NE(odds, nullptr);
  odds->Open();
  return *odds;
}

void ExpectPanelShows(const OddsPanel& odds, const Expected& e, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(odds.OutOf, e.outOf);
  std::map<int, int> shown;
  for (size_t i = 0; i < odds.Models.size(); ++i)
    shown[odds.Models[i]] += odds.Shares[i];
  EXPECT_EQ(shown, e.shares);
  EXPECT_EQ(odds.Models.size(), e.shares.size()) << "each car is listed once";
  EXPECT_NEAR(odds.ExpectedReturn, e.expectedReturn, 1e-6 * e.expectedReturn);
  EXPECT_NEAR(odds.ExpectedPlate, kMeanPlatePrice, 1e-6);

  // The rows say the same: name, chance to a tenth of a percent, price.
  for (size_t i = 0; i < odds.Models.size(); ++i) {
    const engine::Object* row = odds.Rows.at(i).Get();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ActiveSelf());
    const auto text = [&](const char* part) { return row->FindChild(part)->Get<engine::Label>()->text; };
    const content::CarModel& car = content::Get().cars[static_cast<size_t>(odds.Models[i])];
    EXPECT_EQ(text("Name"), car.name);
    char chance[32];
    std::snprintf(chance, sizeof chance, "%.1f %%", 100.0 * e.shares.at(car.number) / e.outOf);
    EXPECT_EQ(text("Chance"), chance);
    EXPECT_EQ(text("Price"), portlot::Money(car.price));
  }
  for (size_t i = odds.Models.size(); i < odds.Rows.size(); ++i)
    EXPECT_FALSE(odds.Rows[i]->ActiveSelf());
  const std::string returned = portlot::Money(std::llround(e.expectedReturn));
  EXPECT_NE(odds.Summary->text.find(returned), std::string::npos) << odds.Summary->text;
}

TEST(OddsPanelTest, EveryCoinKindShowsTheRollTableOverItsOwnList) {
  testing_support::TestEngine t;
  for (const content::CoinTemplate& look : content::Get().coinTemplates) {
    OddsPanel& odds = OpenOdds(t, portlot::scenes::CoinContainerTemplate(look));
    const content::CoinKind& kind = *content::Get().FindCoinKind(look.kind);
    ExpectPanelShows(odds, ExpectCoin(kind), look.id);
    EXPECT_NE(odds.Summary->text.find(portlot::Money(kind.price)), std::string::npos);
  }
}

TEST(OddsPanelTest, EveryCrystalKindShowsItsFirstSixCarsEvenly) {
  testing_support::TestEngine t;
  for (const content::CrystalKind& kind : content::Get().crystalKinds) {
    OddsPanel& odds = OpenOdds(t, portlot::scenes::CrystalContainerTemplate(kind));
    ExpectPanelShows(odds, ExpectCrystal(kind), kind.name);
  }
}

TEST(OddsPanelTest, ShortListsGiveTheRestToTheLastCarAsTheRevealDoes) {
  testing_support::TestEngine t;
  // A coin container with three cars: indices past the end open on the last one.
  OddsPanel& coin = OpenOdds(t, portlot::scenes::CoinContainerTemplate(content::Get().coinTemplates[0]));
  coin.Coin->car.resize(3);
  coin.Open();
  ASSERT_EQ(coin.Shares.size(), 3u);
  EXPECT_EQ(coin.Shares[0], 1000 - 21 - 40);
  EXPECT_EQ(coin.Models[0], coin.Coin->car[2].CarNumber);

  // A crystal container with one car listed twice among four: the twin counts once, with both
  // its draws, and the last car takes the draws past the list.
  OddsPanel& crystal = OpenOdds(t, portlot::scenes::CrystalContainerTemplate(content::Get().crystalKinds[0]));
  auto& list = crystal.Crystal->car;
  list.resize(4);
  list[1] = list[0];
  crystal.Open();
  std::map<int, int> shares;
  for (size_t i = 0; i < crystal.Models.size(); ++i)
    shares[crystal.Models[i]] = crystal.Shares[i];
  EXPECT_EQ(shares, (std::map<int, int>{{list[0].CarNumber, 2}, {list[2].CarNumber, 1}, {list[3].CarNumber, 3}}));
}

TEST(OddsPanelTest, ClosingGoesBackToTheBuyMenu) {
  testing_support::TestEngine t;
  OddsPanel& odds = OpenOdds(t, portlot::scenes::CoinContainerTemplate(content::Get().coinTemplates[0]));
  EXPECT_TRUE(odds.Menu->ActiveSelf());
  EXPECT_FALSE(odds.BuyMenu->ActiveSelf());
  odds.Close();
  EXPECT_FALSE(odds.Menu->ActiveSelf());
  EXPECT_TRUE(odds.BuyMenu->ActiveSelf());
}

}  // namespace
