// The shipped content, the loader's checks on broken content, and the yard's economy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "game/content/Content.h"
#include "tests/support/TestEngine.h"

namespace {

namespace content = portlot::content;
using Json = nlohmann::json;

// The tests below load and copy from this source folder, so their data does not depend on
// PORTLOT_CONTENT_DIR, which one test changes. The path is built before main runs, so the lazy
// load in Shipped can rely on it.
const std::filesystem::path kShipped = std::filesystem::path(PORTLOT_SOURCE_DIR) / "content";

// How many of the 1000 rolls land on each car index of a coin container.
constexpr int kBands[22] = {21, 40, 60, 30, 50, 30, 40, 80, 100, 50, 40, 80, 80, 30, 30, 20, 20, 10, 8, 3, 1, 177};

// The plate price of every plate, summed over all 9^3 digit and 12^3 letter draws. Letters are
// their drawn numbers: 1 A, 3 E, 5 M, 6 H, 7 O, 8 P, 10 T, 11 У, 12 X.
int64_t SumOfAllPlatePrices() {
  // 64 bits are needed: the total over all 1,259,712 plates is 70,121,799,999, far past a 32-bit
  // int.
  int64_t sum = 0;
  for (int b = 0; b < 9; ++b)
    for (int c = 0; c < 9; ++c)
      for (int d = 0; d < 9; ++d)
        for (int a = 1; a <= 12; ++a)
          for (int e = 1; e <= 12; ++e)
            for (int f = 1; f <= 12; ++f) {
              // b, c and d are the plate's digits in order; a, e and f are its letters in order.
              const bool digits = b == c && c == d;
              const bool letters = a == e && e == f;
              auto is = [&](int x, int y, int z) { return a == x && e == y && f == z; };
              // The rules are separate ifs, not an else chain, because their prices add up. Equal
              // digits with equal letters earn 1,000,000 twice and 8,000,000 more, 10,000,000 in
              // all.
              if (digits) sum += 1000000;
              if (letters) sum += 1000000;
              if (digits && letters) sum += 8000000;
              // This comes on top of the 10,000,000 that the three rules above already gave the
              // same plate, so O O O with 0 0 0 is worth 109,999,999.
              if (letters && a == 7 && digits && b == 0) sum += 99999999;
              // A mirrored triple such as 1 2 1 counts here; the b != c test keeps 1 1 1 out,
              // which was already paid as equal digits. Mirrored letters on the next line follow
              // the same rule, and a plate with both earns 400,000.
              if (b == d && b != c) sum += 200000;
              if (a == f && a != e) sum += 200000;
              // The five letter words each have different first and last letters, so none of them
              // also collects the mirror price.
              if (is(12, 3, 8)) sum += 200000;
              if (is(1, 11, 3)) sum += 200000;
              if (is(12, 1, 5)) sum += 200000;
              if (is(5, 3, 8)) sum += 200000;
              if (is(6, 3, 10)) sum += 200000;
            }
  return sum;
}

// The number of draws the loops above visit. It must change together with their bounds, or the
// average price goes wrong.
constexpr int64_t kPlateCount = 9 * 9 * 9 * 12 * 12 * 12;

// Averages over equally likely plates, about 55,664.95 coins each. The cast comes before the
// division so that the fraction is kept.
double ExpectedPlatePrice() {
  return static_cast<double>(SumOfAllPlatePrices()) / kPlateCount;
}

// The car model a container's list names by its number.
const content::CarModel& Car(const content::Content& c, int model) {
  // Indexing by model number works only while each car sits at the index equal to its number,
  // which the first test checks. With at(), a number outside the list throws instead of reading
  // past the end; a negative one becomes a huge index and throws too.
  return c.cars.at(static_cast<size_t>(model));
}

// Weights the price at each of the 22 list positions by its share of the 1000 rolls. Position 21,
// for example, counts 177 times and position 20 once, so the order of a kind's list matters as
// much as its cars.
double ExpectedCarPrice(const content::Content& c, const content::CoinKind& kind) {
  double sum = 0.0;
  for (size_t i = 0; i < 22; ++i)
    sum += kBands[i] * static_cast<double>(Car(c, kind.cars[i]).price);
  // The entries of kBands add up to exactly 1000, which makes this a true average. An edit to the
  // bands has to keep that sum.
  return sum / 1000.0;
}

// Loads on the first call and hands the same read-only object to each later caller, so no test can
// alter what another sees. If Load throws, the static stays unset and the next call tries again.
const content::Content& Shipped() {
  static const content::Content c = content::Load(kShipped);
  return c;
}

TEST(ContentTest, ShippedContentLoadsWithEveryModelInItsPlace) {
  const content::Content& c = Shipped();
  // An ASSERT, because the loop below indexes up to 85 and would throw on a shorter list.
  ASSERT_EQ(c.cars.size(), 86u);
  for (int m = 0; m < 86; ++m)
    EXPECT_EQ(Car(c, m).number, m);
  EXPECT_EQ(c.coinKinds.size(), 5u);
  EXPECT_EQ(c.coinTemplates.size(), 6u);
  EXPECT_EQ(c.crystalKinds.size(), 2u);
  // A template refers to its kind by number, so each number must lead to a listed kind.
  for (const auto& t : c.coinTemplates)
    EXPECT_NE(c.FindCoinKind(t.kind), nullptr) << t.id;

  // Models 77 and 78 are the marathon prize cars, which the loader refuses in container lists.
  EXPECT_EQ(c.FindCar(78)->price, 50000000);
  EXPECT_EQ(c.FindCar(77)->price, 500000000);
  // A lookup just outside the valid range, on either side, answers null rather than throwing;
  // callers have to check for it.
  EXPECT_EQ(c.FindCar(-1), nullptr);
  EXPECT_EQ(c.FindCar(86), nullptr);
  EXPECT_EQ(c.FindCoinKind(6), nullptr);
  EXPECT_EQ(c.FindCrystalKind(2)->contNum, 2);
  EXPECT_EQ(c.FindCrystalKind(3), nullptr);

  // Comparing addresses shows that repeated calls give one shared object, not a fresh load or a
  // copy.
  EXPECT_EQ(&content::Get(), &content::Get());
  EXPECT_EQ(content::Get().cars.size(), 86u);
}

// Looks up each text by key and language flag, false for English and true for Russian. The
// comparison is exact, so the trailing spaces in texts such as "Price: " are part of what is
// checked.
TEST(ContentTest, MessagesAreTheGamesOwnInBothLanguages) {
  const struct {
    const char* key;
    const char* en;
    const char* ru;
  } cases[] = {
      {"notEnoughMoney", "Not enough money to buy a container", "Недостаточно денег для покупки контейнера"},
      {"notEnoughCrystals", "Not enough crystals to buy a container", "Недостаточно кристаллов для покупки контейнера"},
      {"soldFor", "Did you sell your car for ", "Вы продали авто за "},
      {"notEnoughSlots", "Not enough car storage slots", "Недостаточно слотов для хранения авто"},
      {"delivered", "Car delivered to your parking slot", "Автомобиль доставлен на ваш парковочный слот"},
      {"pricePrefix", "Price: ", "Цена: "},
      {"plateCostPrefix", "+ car number: ", "+ номер: "},
  };
  const content::Texts& texts = Shipped().texts;
  for (const auto& text : cases) {
    EXPECT_EQ(texts.Text(text.key, false), text.en);
    EXPECT_EQ(texts.Text(text.key, true), text.ru);
  }
  EXPECT_EQ(texts.Text(content::text::kTakeToGarage, false), "Take to garage");
  // An unknown key must throw. The whole message is compared here, since it names both the file
  // and the key.
  try {
    texts.Text("noSuchText", false);
    FAIL() << "an unknown text key was answered";
  } catch (const content::ContentError& e) {
    EXPECT_STREQ(e.what(), "texts.json: noSuchText: missing");
  }
}

// The three shipped files, parsed, so that one case can break one thing.
struct Files {
  Json cars;
  Json containers;
  Json texts;
};

// A missing file is not reported as such: the stream is then empty and the parser throws, which
// ends the calling test.
Json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // caller goes on to load it. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

// One way to spoil the content: breakIt edits a copy of the parsed files, and what labels the case
// in failure output.
struct BrokenCase {
  const char* what;
  std::function<void(Files&)> breakIt;
  const char* expected;  // the start of the error message
};

// Each case takes good content, breaks one thing, writes it to an empty folder and loads it. The
// error has to begin with the file and the path to the entry, such as cars[12].price, so that
// whoever edits the content can find the mistake.
TEST(ContentTest, BrokenContentNamesFileAndEntry) {
  const BrokenCase cases[] = {
      {"price missing", [](Files& f) { f.cars["cars"][12].erase("price"); }, "cars.json: cars[12].price: missing"},
      {"price as text", [](Files& f) { f.cars["cars"][12]["price"] = "1000"; },
       "cars.json: cars[12].price: must be a whole number"},
      {"price with a fraction", [](Files& f) { f.cars["cars"][5]["price"] = 1.5; },
       "cars.json: cars[5].price: must be a whole number"},
      {"price zero", [](Files& f) { f.cars["cars"][12]["price"] = 0; },
       "cars.json: cars[12].price: must be from 1 to 2147483647, got 0"},
      {"price past 32 bits", [](Files& f) { f.cars["cars"][12]["price"] = 3000000000u; },
       "cars.json: cars[12].price: must be from 1 to 2147483647, got 3000000000"},
      {"model listed twice", [](Files& f) { f.cars["cars"][4]["number"] = 3; },
       "cars.json: cars[4].number: model 3 is already listed at cars[3]"},
      {"model missing", [](Files& f) { f.cars["cars"].erase(85); }, "cars.json: cars: model 85 is missing"},
      {"model number out of range", [](Files& f) { f.cars["cars"][0]["number"] = 86; },
       "cars.json: cars[0].number: must be from 0 to 85, got 86"},
      {"no name", [](Files& f) { f.cars["cars"][9]["name"] = ""; }, "cars.json: cars[9].name: must not be empty"},
      {"unknown body", [](Files& f) { f.cars["cars"][7]["look"]["body"] = "tank"; },
       "cars.json: cars[7].look.body: \"tank\" is no body shape"},
      {"colour of two numbers",
       [](Files& f) {
         // A braced list whose elements are not name and value pairs becomes a JSON array, here
         // one number short.
         f.cars["cars"][7]["look"]["color"] = {1, 0.5};
       },
       "cars.json: cars[7].look.color: must be a list of three numbers"},
      {"accent too bright", [](Files& f) { f.cars["cars"][7]["look"]["accent"][2] = 1.5; },
       "cars.json: cars[7].look.accent[2]: must be from 0 to 1, got 1.5"},
      {"zero length", [](Files& f) { f.cars["cars"][7]["look"]["size"][0] = 0; },
       "cars.json: cars[7].look.size[0]: must be above 0"},
      {"look missing", [](Files& f) { f.cars["cars"][60].erase("look"); }, "cars.json: cars[60].look: missing"},
      {"cars not a list", [](Files& f) { f.cars["cars"] = Json::object(); }, "cars.json: cars: must be a list"},
      {"file is a list", [](Files& f) { f.cars = Json::array(); }, "cars.json: must be an object"},

      {"coin list too short", [](Files& f) { f.containers["coinKinds"][2]["cars"].erase(21); },
       "containers.json: coinKinds[2].cars: needs at least 22 cars, has 21"},
      {"prize car in a coin list", [](Files& f) { f.containers["coinKinds"][0]["cars"][3] = 77; },
       "containers.json: coinKinds[0].cars[3]: model 77 is a marathon prize car"},
      {"no such model", [](Files& f) { f.containers["coinKinds"][1]["cars"][0] = 90; },
       "containers.json: coinKinds[1].cars[0]: must be from 0 to 85, got 90"},
      {"kind number out of range", [](Files& f) { f.containers["coinKinds"][4]["contNum"] = 6; },
       "containers.json: coinKinds[4].contNum: must be from 1 to 5, got 6"},
      {"kind twice", [](Files& f) { f.containers["coinKinds"][4]["contNum"] = 1; },
       "containers.json: coinKinds[4].contNum: kind 1 is listed twice"},
      {"kind missing", [](Files& f) { f.containers["coinKinds"].erase(4); },
       "containers.json: coinKinds: kind 5 is missing"},
      {"Russian name missing", [](Files& f) { f.containers["coinKinds"][3].erase("nameRu"); },
       "containers.json: coinKinds[3].nameRu: missing"},
      {"template of no kind", [](Files& f) { f.containers["coinTemplates"][5]["kind"] = 9; },
       "containers.json: coinTemplates[5].kind: must be from 1 to 5, got 9"},
      {"five templates", [](Files& f) { f.containers["coinTemplates"].erase(0); },
       "containers.json: coinTemplates: needs 6 templates, has 5"},
      {"template id twice",
       [](Files& f) { f.containers["coinTemplates"][2]["id"] = f.containers["coinTemplates"][1]["id"]; },
       "containers.json: coinTemplates[2].id:"},
      {"crystal list too short",
       [](Files& f) {
         // Cuts everything from index 5 on, leaving five cars, one below the minimum, however long
         // the shipped list is.
         Json& cars = f.containers["crystalKinds"][1]["cars"];
         cars.erase(cars.begin() + 5, cars.end());
       },
       "containers.json: crystalKinds[1].cars: needs at least 6 cars, has 5"},
      {"prize car in a crystal list", [](Files& f) { f.containers["crystalKinds"][0]["cars"][0] = 78; },
       "containers.json: crystalKinds[0].cars[0]: model 78 is a marathon prize car"},
      {"crystal kind 3", [](Files& f) { f.containers["crystalKinds"][0]["contNum"] = 3; },
       "containers.json: crystalKinds[0].contNum: must be from 1 to 2, got 3"},
      {"negative crystal price", [](Files& f) { f.containers["crystalKinds"][1]["price"] = -1; },
       "containers.json: crystalKinds[1].price: must be from 1 to 2147483647, got -1"},
      {"crystal colour missing", [](Files& f) { f.containers["crystalKinds"][1].erase("color"); },
       "containers.json: crystalKinds[1].color: missing"},

      {"message missing", [](Files& f) { f.texts.erase("notEnoughSlots"); }, "texts.json: notEnoughSlots: missing"},
      {"Russian text missing", [](Files& f) { f.texts["delivered"].erase("ru"); }, "texts.json: delivered.ru: missing"},
      {"text is a number", [](Files& f) { f.texts["pricePrefix"]["en"] = 5; },
       "texts.json: pricePrefix.en: must be a text"},
      {"caption not an object", [](Files& f) { f.texts["close"] = "Close"; }, "texts.json: close: must be an object"},
  };

  // Parsed once and kept unchanged; each case works on its own copy.
  const Files good{ReadJson(kShipped / "cars.json"), ReadJson(kShipped / "containers.json"),
                   ReadJson(kShipped / "texts.json")};
  for (const BrokenCase& broken : cases) {
    // A new folder for each case, so no file from the previous one can hide or cause an error.
    testing_support::TempDir dir;
    // This must be a copy: breaking good itself would carry the damage into each later case.
    Files files = good;
    broken.breakIt(files);
    WriteText(dir.Path() / "cars.json", files.cars.dump(2));
    WriteText(dir.Path() / "containers.json", files.containers.dump(2));
    WriteText(dir.Path() / "texts.json", files.texts.dump(2));
    try {
      content::Load(dir.Path());
      // ADD_FAILURE notes the failure and lets the loop go on to the remaining cases, where FAIL
      // would end the test. An exception of another type is not caught below and fails the test.
      ADD_FAILURE() << broken.what << ": loaded";
    } catch (const content::ContentError& e) {
      // Only the start is compared, so an expected text may stop early, as the "template id twice"
      // case does after the entry's path.
      EXPECT_TRUE(std::string_view(e.what()).starts_with(broken.expected))
          << broken.what << ": got \"" << e.what() << "\", expected \"" << broken.expected << "...\"";
    }
  }
}

// Every placeholder of a text is checked at load, in both languages: a text the game fills in
// holds only the values its use gives, so a translation with {7} or a broken brace stops the
// game at start, not when the text is shown. A new text with no placeholder needs no listing.
TEST(ContentTest, TextPlaceholdersAreCheckedAtLoad) {
  struct Case {
    const char* what;
    const char* file;  // texts.json or places.json (its "texts")
    const char* key;
    const char* en;
    const char* ru;
    const char* expected;  // the start of the error message; empty when the text loads
  };
  // An empty expected text means the content must load. Those cases show what a translator may do:
  // reorder values, leave one out, write literal braces as {{ and }}, or add a new text. A counted
  // text needs two forms in English and three in Russian.
  const Case cases[] = {
      {"values in another order", "texts.json", "statSold", "{1} and {0}", "{0} и {1}", ""},
      {"fewer values than given", "texts.json", "oddsReturnCoins", "Return {0}", "Доход {0}", ""},
      {"named values", "texts.json", "questOpen", "Open {n} {kind}|Open {n} {kind}s",
       "Откройте {n} «{kind}»|Откройте {n} «{kind}»|Откройте {n} «{kind}»", ""},
      {"a count in one form", "texts.json", "prizeCrystals", "{n} crystals",
       "{n} кристалл|{n} кристалла|{n} кристаллов",
       "texts.json: prizeCrystals.en: has 1 forms split by |; a count needs 2 (one|other)"},
      {"a Russian count in two forms", "texts.json", "prizeCrystals", "{n} crystal|{n} crystals",
       "{n} кристалл|{n} кристаллов",
       "texts.json: prizeCrystals.ru: has 2 forms split by |; a count needs 3 (one|few|many)"},
      {"literal braces", "texts.json", "statOpened", "{{Opened}}: {0}", "{{Открыто}}: {0}", ""},
      {"a new text with no placeholder", "texts.json", "brandNewText", "Hello", "Привет", ""},
      {"a new text numbering its values", "texts.json", "brandNewText", "{1} of {0}", "{0} из {1}", ""},
      {"a new text in places.json", "places.json", "brandNewPlaceText", "Go", "Ехать", ""},

      {"a value it is not given", "texts.json", "statOpened", "Containers opened: {0}", "Открыто: {7}",
       "texts.json: statOpened.ru: {7} is not a value this text is given; it is given {0}"},
      {"a name it is not given", "texts.json", "questOpen", "Open {count} {kind}", "Откройте {n} «{kind}»",
       "texts.json: questOpen.en: {count} is not a value this text is given; it is given {kind}, {n}"},
      {"a brace not closed", "texts.json", "statOpened", "Containers opened: {0", "Открыто: {0}",
       "texts.json: statOpened.en: a { is not closed"},
      {"a brace opened inside one", "texts.json", "statAlbum", "Album: {0 / {1}", "Альбом: {0} / {1}",
       "texts.json: statAlbum.en: a { is not closed"},
      {"a brace alone", "texts.json", "statOpened", "Containers opened: {0}", "Открыто: }",
       "texts.json: statOpened.ru: a } closes no placeholder"},
      {"a format of its own", "texts.json", "statOpened", "Containers opened: {0:bad}", "Открыто: {0}",
       "texts.json: statOpened.en: {0:bad} has a format of its own"},
      {"a conversion of its own", "texts.json", "statOpened", "Containers opened: {0!r}", "Открыто: {0}",
       "texts.json: statOpened.en: {0!r} has a format of its own"},
      {"an empty placeholder", "texts.json", "statOpened", "Containers opened: {}", "Открыто: {0}",
       "texts.json: statOpened.en: {} names no value"},
      {"a leading zero", "texts.json", "statOpened", "Containers opened: {00}", "Открыто: {0}",
       "texts.json: statOpened.en: {00} is no placeholder"},
      {"a space inside", "texts.json", "statOpened", "Containers opened: { 0 }", "Открыто: {0}",
       "texts.json: statOpened.en: { 0 } is no placeholder"},
      {"a new text skipping a number", "texts.json", "brandNewText", "Value {1}", "Значение {1}",
       "texts.json: brandNewText.en: {1} has no {0} before it"},
      {"a new text with {7} alone", "texts.json", "brandNewText", "Value {7}", "Значение {7}",
       "texts.json: brandNewText.en: {7} has no {0} before it"},
      {"a translation asking for more", "texts.json", "brandNewText", "Hello", "Привет, {0}",
       "texts.json: brandNewText.ru: {0} is not in the English text"},
      {"a place text asking for a value", "places.json", "go", "Go", "Ехать {0}",
       "places.json: texts.go.ru: {0} is not in the English text"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    // All five files start out valid, so an error can only come from the one entry replaced below.
    for (const char* file : {"cars.json", "containers.json", "texts.json", "places.json", "settings.json"})
      std::filesystem::copy(kShipped / file, dir.Path() / file);
    Json texts = ReadJson(dir.Path() / c.file);
    // texts.json is itself the map of texts, while places.json keeps its map under "texts". This
    // has to be a reference: the edit must reach the document that is written out below.
    Json& entries = std::string_view(c.file) == "places.json" ? texts["texts"] : texts;
    // Replaces the whole entry, or adds it when the key is new. Two pairs that start with a text
    // become a JSON object with the members en and ru.
    entries[c.key] = {{"en", c.en}, {"ru", c.ru}};
    WriteText(dir.Path() / c.file, texts.dump(2));
    try {
      const content::Content loaded = content::Load(dir.Path());
      // Reached only when the load succeeded, so a case that expects an error fails here.
      EXPECT_STREQ(c.expected, "") << c.what << ": loaded";
      // The text comes back with its placeholders unfilled. Texts from places.json are found
      // through the same lookup as those from texts.json.
      if (!*c.expected) {
        EXPECT_EQ(loaded.texts.Text(c.key, true), c.ru) << c.what;
      }
    } catch (const content::ContentError& e) {
      // Every message starts with the empty text, so without the first condition a case that
      // should load would pass even when the load throws.
      EXPECT_TRUE(*c.expected && std::string_view(e.what()).starts_with(c.expected))
          << c.what << ": got \"" << e.what() << "\", expected \"" << c.expected << "...\"";
    }
  }
}

// What the load accepts, the formatting takes: every shipped text that is not filled in by name
// formats with the values its use gives, in both languages.
TEST(ContentTest, ShippedTextsFormatWithTheValuesTheirUseGives) {
  for (const auto& entry : Shipped().texts.entries) {
    const auto& key = entry.first;
    const auto& text = entry.second;
    // A text not in kFormatted is still formatted below; being absent from the list does not
    // exempt it.
    const auto listed = std::find_if(std::begin(content::text::kFormatted), std::end(content::text::kFormatted),
                                     [&](const content::text::Formatted& f) { return f.key == key; });
    // A first placeholder that does not start with a digit, such as {kind}, marks a text filled in
    // by name. The positional values below would make it throw, so it is skipped. The cast is
    // needed because isdigit is undefined for negative char values.
    if (listed != std::end(content::text::kFormatted) &&
        !std::isdigit(static_cast<unsigned char>(listed->placeholders[0][0])))
      continue;
    // Three values cover {0} to {2}; fmt ignores those a text does not use but throws on {3}. The
    // text is known only at run time, hence fmt::runtime.
    for (const std::string& t : {text.en, text.ru})
      EXPECT_NO_THROW((void)fmt::format(fmt::runtime(t), "first", 2, "third")) << key << ": " << t;
  }
}

// Covers two failures in one folder: first texts.json is absent, then it is present but cut off in
// the middle.
TEST(ContentTest, UnreadableFilesNameTheFile) {
  testing_support::TempDir dir;
  std::filesystem::copy(kShipped / "cars.json", dir.Path() / "cars.json");
  std::filesystem::copy(kShipped / "containers.json", dir.Path() / "containers.json");
  // The inner catch checks the message and the outer macro checks that an error came at all.
  // Without the outer check, a load that succeeded would pass unnoticed.
  EXPECT_THROW(
      {
        try {
          content::Load(dir.Path());
        } catch (const content::ContentError& e) {
          EXPECT_TRUE(std::string_view(e.what()).starts_with("texts.json: cannot be read")) << e.what();
          // Rethrown so that EXPECT_THROW sees the error; swallowing it here would count as
          // nothing thrown.
          throw;
        }
      },
      content::ContentError);

  // The object ends after a comma, so the file can now be read but not parsed, and the message has
  // to say so.
  WriteText(dir.Path() / "texts.json", "{\"soldFor\": {\"en\": \"Did you sell\",");
  EXPECT_THROW(
      {
        try {
          content::Load(dir.Path());
        } catch (const content::ContentError& e) {
          EXPECT_TRUE(std::string_view(e.what()).starts_with("texts.json: is not valid JSON")) << e.what();
          throw;
        }
      },
      content::ContentError);
}

// Checks the brute-force sum against a fraction worked out by hand. Both sides are multiplied out
// instead of divided, so the comparison is in whole numbers and exact; the products, near 9.8 x
// 10^15, fit in 64 bits.
TEST(ContentTest, PlatePriceExpectationFollowsThePlateRules) {
  // 1/81 and 1/144 of a million for equal digits and letters, 8,000,000 / 11,664 for both,
  // 99,999,999 / 1,259,712 for O O O with 0 0 0, 200,000 x (8/81 + 11/144 + 5/1728) for the
  // rest: 7,791,311,111 / 139,968 per plate.
  EXPECT_EQ(SumOfAllPlatePrices() * 139968, int64_t{7791311111} * kPlateCount);
  std::cout << fmt::format("expected plate price: {:.4f}\n", ExpectedPlatePrice());
}

// Ties the prices in the content to the roll bands and the plate rules: changing any of the three
// can push a kind out of its range. The figures are printed so that a new price can be chosen from
// them.
TEST(ContentTest, EveryCoinKindKeepsASmallHouseEdge) {
  const content::Content& c = Shipped();
  const double plate = ExpectedPlatePrice();
  for (const content::CoinKind& kind : c.coinKinds) {
    const double cars = ExpectedCarPrice(c, kind);
    const double total = cars + plate;
    std::cout << fmt::format(
        "coin kind {} \"{}\": price {}, expected return {:.0f} (cars {:.0f} + plate {:.4f}), "
        "{:.2f} %\n",
        kind.contNum, kind.name, kind.price, total, cars, plate, 100.0 * total / kind.price);
    // The expected return must lie between 85 % and 100 % of the price. A container for 1,000,000
    // has to give back more than 850,000 and less than 1,000,000 on average, plate included.
    EXPECT_LT(total, kind.price) << kind.name;
    EXPECT_GT(total, 0.85 * kind.price) << kind.name;
    // The rare indices are worth the wait; the most common one is a modest car.
    for (size_t i = 15; i <= 20; ++i) {
      // Positions 15 to 20 together take 62 of the 1000 rolls, and each of them must be worth more
      // than the container by its car alone.
      EXPECT_GT(Car(c, kind.cars[i]).price, kind.price) << kind.name << " index " << i;
    }
    // Position 21 is the widest band, 177 rolls of 1000.
    EXPECT_LT(Car(c, kind.cars[21]).price, kind.price) << kind.name;
  }

  // A new player's 10,000,000 coins buy the cheapest kind several times over.
  int cheapest = c.coinKinds[0].price;
  for (const auto& kind : c.coinKinds)
    cheapest = std::min(cheapest, kind.price);
  // Whole-number division rounds down, so the cheapest kind may cost at most 2,000,000: one coin
  // more gives 4 and fails.
  EXPECT_GE(10000000 / cheapest, 5);
}

// These containers are paid for in crystals, so their value cannot be held against their own
// price. It is compared with the dearest coin container instead.
TEST(ContentTest, CrystalContainersAreGenerous) {
  const content::Content& c = Shipped();
  int dearestCoinKind = 0;
  for (const auto& kind : c.coinKinds)
    dearestCoinKind = std::max(dearestCoinKind, kind.price);
  for (const content::CrystalKind& kind : c.crystalKinds) {
    // A double, because six car prices added as int could overflow: the loader accepts prices up
    // to 2147483647.
    double sum = 0.0;
    // The first six cars count equally, one sixth each, unlike the weighted bands of the coin
    // lists.
    for (size_t i = 0; i < 6; ++i)
      sum += Car(c, kind.cars[i]).price;
    const double cars = sum / 6.0;
    std::cout << fmt::format(
        "crystal kind {} \"{}\": price {} crystals, expected value {:.0f} (cars {:.0f} + plate "
        "{:.4f})\n",
        kind.contNum, kind.name, kind.price, cars + ExpectedPlatePrice(), cars, ExpectedPlatePrice());
    // The average car alone has to beat the dearest coin kind; the plate value is printed but
    // gives no help here.
    EXPECT_GT(cars, dearestCoinKind) << kind.name;
  }
}

TEST(ContentTest, CoinListsHoldEveryMarathonPriceClassAndNoPrizeCar) {
  const content::Content& c = Shipped();
  // Each flag is set by a single car in any coin list. The classes overlap upwards: a car for
  // 250,000,000 sets the first three at once.
  bool above20kk = false, above40kk = false, above200kk = false, atMost500k = false;
  for (const content::CoinKind& kind : c.coinKinds) {
    for (int model : kind.cars) {
      const int price = Car(c, model).price;
      // With whole coins, above 19999999 means 20,000,000 or more; the next two limits work the
      // same way, while the last one includes 500,000 itself.
      above20kk |= price > 19999999;
      above40kk |= price > 39999999;
      above200kk |= price > 199999999;
      atMost500k |= price <= 500000;
    }
  }
  EXPECT_TRUE(above20kk);
  EXPECT_TRUE(above40kk);
  EXPECT_TRUE(above200kk);
  EXPECT_TRUE(atMost500k);

  // Merges the coin and crystal lists, so that one lookup per prize car covers each container
  // kind.
  std::set<int> inContainers;
  for (const auto& kind : c.coinKinds)
    inContainers.insert(kind.cars.begin(), kind.cars.end());
  for (const auto& kind : c.crystalKinds)
    inContainers.insert(kind.cars.begin(), kind.cars.end());
  EXPECT_FALSE(inContainers.contains(77));
  EXPECT_FALSE(inContainers.contains(78));
}

// The game finds its content from where its program is: beside it in the build tree, in the
// data folder of its prefix once installed; never through the source tree it was built from.
TEST(ContentTest, FolderIsFoundFromTheProgramsPlace) {
  const char* before = std::getenv("PORTLOT_CONTENT_DIR");
  // Copied before the variable is changed, since setenv and unsetenv may invalidate the pointer
  // getenv returned. After that, before serves only to tell whether the variable was set.
  const std::string saved = before ? before : "";
  setenv("PORTLOT_CONTENT_DIR", "/somewhere/else", 1);
  // The variable wins and its value comes back unchanged, even though no such folder needs to
  // exist.
  EXPECT_EQ(content::Dir(), "/somewhere/else");
  unsetenv("PORTLOT_CONTENT_DIR");
  // On Linux this link points to the running program, here the test binary, so the build has to
  // place a content folder beside it.
  const std::filesystem::path programDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(content::Dir(), programDir / "content");
  // Puts the variable back for tests that run later in the same process. If it was not set at the
  // start, it stays unset.
  if (before) setenv("PORTLOT_CONTENT_DIR", saved.c_str(), 1);

  testing_support::TempDir root;
  const auto bin = root.Path() / "bin";
  const auto installed = root.Path() / "share" / "portlot" / "content";
  // Both folders exist but are empty: an existing folder is not enough to be accepted.
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(installed);
  try {
    content::DirBeside(bin);
    ADD_FAILURE() << "a folder with no content was accepted";
  } catch (const content::ContentError& e) {
    // The message has to name both places searched, the one beside the program and the one under
    // share.
    EXPECT_NE(std::string(e.what()).find((bin / "content").string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("share"), std::string::npos) << e.what();
  }
  // The presence of cars.json is what makes a folder count as content; an empty object is enough,
  // as only the place is looked up here.
  WriteText(installed / "cars.json", "{}");
  // This check has to come before bin/content gets its file, because that folder then takes
  // precedence. Paths compare element by element, so the result must not contain "..".
  EXPECT_EQ(content::DirBeside(bin), installed);
  std::filesystem::create_directories(bin / "content");
  WriteText(bin / "content" / "cars.json", "{}");
  // With content in both places, the folder beside the program wins over the installed one.
  EXPECT_EQ(content::DirBeside(bin), bin / "content");
}

}  // namespace
