// How each language writes numbers, counts and ordinals for the player: the grouping and decimal
// marks, the plural form picked by a count (Russian's three by the last two digits), the forms
// the shipped texts hold, and money following the player's language.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/content/Content.h"
#include "game/state/Language.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::Lang;
using portlot::PluralForm;

// The no-break space Russian puts between thousands.
const std::string nb = "\u00a0";

TEST(NumberWordsTest, RussianPicksOneFewManyByTheLastTwoDigits) {
  const std::pair<int64_t, PluralForm> cases[] = {
      {1, PluralForm::One},   {21, PluralForm::One},   {101, PluralForm::One},        {1001, PluralForm::One},
      {2, PluralForm::Few},   {4, PluralForm::Few},    {22, PluralForm::Few},         {24, PluralForm::Few},
      {104, PluralForm::Few}, {0, PluralForm::Many},   {5, PluralForm::Many},         {11, PluralForm::Many},
      {12, PluralForm::Many}, {14, PluralForm::Many},  {20, PluralForm::Many},        {25, PluralForm::Many},
      {30, PluralForm::Many}, {111, PluralForm::Many}, {112, PluralForm::Many},       {114, PluralForm::Many},
      {-1, PluralForm::One},  {-3, PluralForm::Few},   {INT64_MIN, PluralForm::Many},
  };
  for (auto [n, form] : cases)
    EXPECT_EQ(portlot::PluralOf(n, Lang::Russian), form) << n;
  // English has one form for one and one for every other count.
  for (int64_t n : {0, 2, 11, 21, 101})
    EXPECT_EQ(portlot::PluralOf(n, Lang::English), PluralForm::Many) << n;
  EXPECT_EQ(portlot::PluralOf(1, Lang::English), PluralForm::One);
}

TEST(NumberWordsTest, EachLanguageGroupsThousandsAndMarksDecimalsItsOwnWay) {
  struct Case {
    int64_t value;
    std::string en, ru;
  };
  const Case counts[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1,000", "1" + nb + "000"},
      {10000000, "10,000,000", "10" + nb + "000" + nb + "000"},
      {-1500, "-1,500", "-1" + nb + "500"},
      {-2147483648LL, "-2,147,483,648", "-2" + nb + "147" + nb + "483" + nb + "648"},
  };
  for (const Case& c : counts) {
    EXPECT_EQ(portlot::FormatCount(c.value, Lang::English), c.en);
    EXPECT_EQ(portlot::FormatCount(c.value, Lang::Russian), c.ru);
    EXPECT_EQ(portlot::FormatCount(c.value, Lang::Other), c.en) << "an unknown language writes English";
    EXPECT_EQ(portlot::Money(c.value, Lang::Russian), c.ru + "$");
  }
  // English money is the "N0" format.
  EXPECT_EQ(portlot::Money(10000000, Lang::English), portlot::FormatN0(10000000) + "$");

  struct Decimal {
    double value;
    int decimals;
    std::string en, ru;
  };
  const Decimal decimals[] = {
      {1.5, 1, "1.5", "1,5"},
      {0.96, 1, "1.0", "1,0"},  // rounding carries into the whole part
      {1234.5, 1, "1,234.5", "1" + nb + "234,5"},
      {-0.04, 1, "0.0", "0,0"},  // no "-0.0"
      {-2.25, 2, "-2.25", "-2,25"},
      {16.6667, 0, "17", "17"},
  };
  for (const Decimal& d : decimals) {
    EXPECT_EQ(portlot::FormatDecimal(d.value, d.decimals, Lang::English), d.en) << d.value;
    EXPECT_EQ(portlot::FormatDecimal(d.value, d.decimals, Lang::Russian), d.ru) << d.value;
  }
}

TEST(NumberWordsTest, OrdinalsTakeTheirLanguagesEndings) {
  const std::pair<int64_t, const char*> english[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {9, "9th"},     {11, "11th"},   {12, "12th"},
      {13, "13th"}, {21, "21st"}, {22, "22nd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {123, "123rd"},
  };
  for (auto [n, text] : english)
    EXPECT_EQ(portlot::Ordinal(n, Lang::English), text);
  EXPECT_EQ(portlot::Ordinal(9, Lang::Russian), "9-м");
  EXPECT_EQ(portlot::Ordinal(3, Lang::Russian), "3-м");
}

// The shipped texts hold the forms the counts need, in both languages.
TEST(NumberWordsTest, ShippedCountedTextsReadRightForEveryForm) {
  struct Case {
    const char* key;
    int64_t n;
    Lang lang;
    std::string text;
  };
  const Case cases[] = {
      {"crystalCount", 1, Lang::English, "1 crystal"},
      {"crystalCount", 2, Lang::English, "2 crystals"},
      {"crystalCount", 0, Lang::English, "0 crystals"},
      {"crystalCount", 1, Lang::Russian, "1 кристалл"},
      {"crystalCount", 2, Lang::Russian, "2 кристалла"},
      {"crystalCount", 5, Lang::Russian, "5 кристаллов"},
      {"crystalCount", 11, Lang::Russian, "11 кристаллов"},
      {"crystalCount", 21, Lang::Russian, "21 кристалл"},
      {"crystalCount", 1000, Lang::Russian, "1" + nb + "000 кристаллов"},
      {"prizeCrystals", 4, Lang::Russian, "4 кристалла"},
      {"questPlay", 1, Lang::English, "Play for 1 minute"},
      {"questPlay", 60, Lang::English, "Play for 60 minutes"},
      {"questPlay", 1, Lang::Russian, "Играйте 1 минуту"},
      {"questPlay", 2, Lang::Russian, "Играйте 2 минуты"},
      {"questPlay", 120, Lang::Russian, "Играйте 120 минут"},
      {"questTaken", 22, Lang::Russian, "Заберите в гараж 22 машины из контейнеров за монеты"},
      {"questTaken", 50, Lang::Russian, "Заберите в гараж 50 машин из контейнеров за монеты"},
      {"questOpen", 23, Lang::Russian, "Откройте 23 контейнера «{kind}»"},
      {"questOpen", 25, Lang::English, "Open 25 {kind} containers"},
      // An unknown language reads its texts in English.
      {"crystalCount", 3, Lang::Other, "3 crystals"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(portlot::Counted(c.key, c.n, c.lang), c.text) << c.key << " " << c.n;
}

// Money on the player's screen follows the stored language, and a text made once in each
// language writes its numbers in the language it is made in.
TEST(NumberWordsTest, MoneyFollowsTheLanguageTheTextIsWrittenIn) {
  testing_support::TestEngine t;
  EXPECT_EQ(portlot::Money(1500000), "1,500,000$") << "no language chosen yet reads English";
  t->store().SetString(portlot::keys::kLanguage, "Russian");
  EXPECT_EQ(portlot::Money(1500000), "1" + nb + "500" + nb + "000$");
  {
    portlot::MakingTextIn english(Lang::English);
    EXPECT_EQ(portlot::Money(1500000), "1,500,000$");
    {
      portlot::MakingTextIn russian(Lang::Russian);
      EXPECT_EQ(portlot::Money(1500), "1" + nb + "500$");
    }
    EXPECT_EQ(portlot::Money(1500), "1,500$") << "the inner text's language ends with it";
  }
  t->store().SetString(portlot::keys::kLanguage, "Klingon");
  EXPECT_EQ(portlot::Money(1500), "1,500$");
}

}  // namespace
