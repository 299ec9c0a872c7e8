// Money formatting, wrapping counters, the wallet's bounds, and the per-car record keys.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::keys::CarField;

TEST(MoneyTest, N0GroupsThousandsWithCommas) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {5, "5"},
      {999, "999"},
      {1000, "1,000"},
      {10000000, "10,000,000"},
      {-1500, "-1,500"},
      {-999, "-999"},
      {2147483647, "2,147,483,647"},
      {-2147483648LL, "-2,147,483,648"},
      {100000, "100,000"},
  };
  for (auto [value, text] : cases)
    EXPECT_EQ(portlot::FormatN0(value), text) << value;
  EXPECT_EQ(portlot::Money(10000000), "10,000,000$");
}

TEST(MoneyTest, CountersPastTheTopWrapLikeA32BitValue) {
  EXPECT_EQ(portlot::WrapAdd(2147483647, 1), -2147483648);
  EXPECT_EQ(portlot::WrapAdd(2000000000, 500000000), -1794967296);
  EXPECT_EQ(portlot::WrapAdd(100, -40), 60);
}

TEST(WalletTest, ChangesStayBetweenZeroAndTheLimit) {
  using portlot::wallet::Saturated;
  constexpr int32_t coinTop = portlot::wallet::kCoinLimit;
  constexpr int32_t crystalTop = portlot::wallet::kCrystalLimit;
  struct Case {
    int32_t balance;
    int64_t change;
    int32_t limit;
    int32_t expected;
  };
  const Case cases[] = {
      {10'000'000, 1'050'000, coinTop, 11'050'000},         // an ordinary sale
      {1'500'000, -1'500'000, coinTop, 0},                  // a purchase of the whole balance
      {2'140'000'000, 15'000'000, coinTop, coinTop},        // a promo code past the top
      {1'999'999'999, 1, coinTop, coinTop},                 // exactly to the top
      {1'999'999'999, 2, coinTop, coinTop},                 // one past it
      {coinTop, 200'000, coinTop, coinTop},                 // income at the top
      {2'140'000'000, -1'500'000, coinTop, 1'998'500'000},  // an old balance above the top counts as the top
      {100, -500, coinTop, 0},                              // never below zero
      {-5, 3, coinTop, 3},                                  // a negative old balance counts as zero
      {0, INT64_MAX, coinTop, coinTop},                     // any change, however large
      {coinTop, INT64_MIN, coinTop, 0},
      {crystalTop - 1, 2, crystalTop, crystalTop},  // crystals stop at the largest stored value
      {crystalTop, crystalTop, crystalTop, crystalTop},
      {2'100'000'000, 1, crystalTop, 2'100'000'001},  // a large crystal balance is not cut down
  };
  for (const Case& c : cases)
    EXPECT_EQ(Saturated(c.balance, c.change, c.limit), c.expected) << c.balance << " + " << c.change;
}

TEST(SaveKeysTest, PlainKeysJoinNumbersWithNoSeparator) {
  using namespace portlot::keys;
  EXPECT_EQ(Car(78), "Car78");
  EXPECT_EQ(CarQuantity(78), "CarQuantity78");
  EXPECT_EQ(CarPlain(CarField::Number, 78, 1), "CarNumber781");
  EXPECT_EQ(CarPlain(CarField::Region, 78, 1), "CarRegion781");
  EXPECT_EQ(CarPlain(CarField::Cost, 78, 1), "CarCost781");
  EXPECT_EQ(CarPlain(CarField::NumberCost, 78, 1), "CarNumberCost781");
  EXPECT_EQ(CarPlain(CarField::Number, 77, 1), "CarNumber771");
  EXPECT_EQ(CarPlain(CarField::Number, 0, 10), "CarNumber010");
  EXPECT_EQ(Prize(10), "Prize10");
  EXPECT_EQ(BuyPlace(5), "Buy5S");
  auto pairs = CollidingRecords(1, 12);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 12}, {11, 2}}));
  EXPECT_EQ(CollidingRecords(0, 10), (std::vector<std::pair<int, int>>{{0, 10}}));  // "01" is no model
  EXPECT_EQ(CollidingRecords(85, 1), (std::vector<std::pair<int, int>>{{8, 51}, {85, 1}}));
}

class RecordsTest : public ::testing::Test {
 protected:
  testing_support::TestEngine t;
  engine::Store& store() { return t->store(); }
};

TEST_F(RecordsTest, CollidingRecordsStayApartAndPlainKeysAreStillWritten) {
  namespace r = portlot::records;
  r::SetString(CarField::Number, 1, 12, "A111AA");
  r::SetInt(CarField::Cost, 1, 12, 500);
  r::SetString(CarField::Number, 11, 2, "B222BB");
  r::SetInt(CarField::Cost, 11, 2, 900);
  EXPECT_EQ(r::GetString(CarField::Number, 1, 12, ""), "A111AA");
  EXPECT_EQ(r::GetString(CarField::Number, 11, 2, ""), "B222BB");
  EXPECT_EQ(r::GetInt(CarField::Cost, 1, 12, 0), 500);
  EXPECT_EQ(r::GetInt(CarField::Cost, 11, 2, 0), 900);
  // The plain key holds the record written last.
  EXPECT_EQ(store().GetString("CarNumber112"), "B222BB");

  // Selling model 11 copy 2 leaves model 1 copy 12 whole, its plain key included.
  r::Delete(CarField::Number, 11, 2);
  r::Delete(CarField::Cost, 11, 2);
  EXPECT_FALSE(r::Has(CarField::Number, 11, 2) && r::GetString(CarField::Number, 11, 2, "") == "B222BB");
  EXPECT_EQ(r::GetString(CarField::Number, 1, 12, ""), "A111AA");
  EXPECT_EQ(store().GetString("CarNumber112"), "A111AA");
  EXPECT_EQ(store().GetInt("CarCost112", 0), 500);

  r::Delete(CarField::Number, 1, 12);
  EXPECT_FALSE(store().HasKey("CarNumber112"));
  EXPECT_FALSE(r::Has(CarField::Number, 1, 12));
}

TEST_F(RecordsTest, SavesWithOnlyPlainKeysAreRead) {
  namespace r = portlot::records;
  store().SetString("CarNumber781", "O000OO");
  store().SetString("CarRegion781", "777");
  store().SetInt("CarCost781", 50000000);
  EXPECT_EQ(r::GetString(CarField::Number, 78, 1, "x"), "O000OO");
  EXPECT_EQ(r::GetString(CarField::Region, 78, 1, "x"), "777");
  EXPECT_EQ(r::GetInt(CarField::Cost, 78, 1, 0), 50000000);
  EXPECT_EQ(r::GetInt(CarField::NumberCost, 78, 1, -1), -1);
  EXPECT_TRUE(r::Has(CarField::Number, 78, 1));
}

}  // namespace
