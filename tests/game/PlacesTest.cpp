// The places' yards and the driving scene in places.json: what the shipped file offers (every
// kind the marathon's quests count can be bought by the level that asks for it), and the checks
// that stop a broken file with the entry and the fault named.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/content/Content.h"
#include "tests/support/TestEngine.h"

namespace {

namespace content = portlot::content;
using Json = nlohmann::json;

const std::filesystem::path kShipped = std::filesystem::path(PORTLOT_SOURCE_DIR) / "content";

TEST(PlacesContentTest, EveryQuestKindCanBeBoughtByTheLevelThatAsksForIt) {
  const content::Content c = content::Load(kShipped);
  // The kinds a level's quests count: coin kinds (contNum) and crystal kinds.
  struct Asked {
    int level;
    std::set<int> coin, crystal;
  };
  // A row gives the level, its coin kinds and its crystal kinds: {4, {5}, {1}} asks for coin kind
  // 5 and crystal kind 1. The rows are written out here, not read from the content, so a change to
  // the quests needs the same change here.
  const Asked asked[] = {{1, {1, 4}, {}},    {2, {3}, {}},  {3, {4}, {}}, {4, {5}, {1}},
                         {5, {1, 2, 4}, {}}, {7, {4}, {2}}, {9, {}, {1}}};
  for (const Asked& a : asked) {
    // At level L: the Port, the places bought for coins, and the prize places of prizes up to L.
    std::set<int> coin, crystal;
    for (const content::CoinTemplate& t : c.coinTemplates)
      coin.insert(t.kind);
    for (const content::CrystalKind& k : c.crystalKinds)
      crystal.insert(k.contNum);
    // Level 1 is checked before the places join the sets, so a kind sold only by a bought place
    // fails here even though the check after the loop would accept it.
    if (a.level == 1) {
      for (int kind : a.coin)
        EXPECT_TRUE(coin.count(kind)) << "the Port alone covers level 1: kind " << kind;
    }
    for (const content::Place& p : c.places) {
      // A place with prize 5 is skipped at level 4 and counted from level 5 on.
      if (p.prize > a.level) continue;
      for (const content::CoinTemplate& t : p.yard.templates)
        coin.insert(t.kind);
      for (int kind : p.yard.crystalLots)
        crystal.insert(kind);
    }
    for (int kind : a.coin)
      EXPECT_TRUE(coin.count(kind)) << "level " << a.level << ": coin kind " << kind;
    for (int kind : a.crystal)
      EXPECT_TRUE(crystal.count(kind)) << "level " << a.level << ": crystal kind " << kind;
  }
  // Every place but the home yard and the garage is a yard of its own.
  for (size_t i = 0; i < c.places.size(); ++i) {
    const content::PlaceYard& yard = c.places[i].yard;
    if (i == 0 || static_cast<int>(i) == content::kParkingPlace) {
      EXPECT_EQ(yard.coinLots, 0) << c.places[i].scene;
      continue;
    }
    EXPECT_GE(yard.coinLots, 3) << c.places[i].scene;
    EXPECT_LE(yard.coinLots, 6) << c.places[i].scene;
    EXPECT_EQ(yard.templates.size(), 6u) << c.places[i].scene;
  }
  EXPECT_GE(c.race.gates.size(), 2u);
}

TEST(PlacesContentTest, BrokenYardsRaceAndPhotoModeNameTheEntryAndTheFault) {
  struct BrokenCase {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  // The edits go by position in the shipped file, so reordering its places changes which entry a
  // case breaks: the last two yard cases need the home yard at 0 and the garage at 4.
  const BrokenCase cases[] = {
      {"no yard", [](Json& p) { p["places"][1].erase("yard"); }, "places.json: places[1].yard: missing"},
      {"two lots", [](Json& p) { p["places"][2]["yard"]["coinLots"] = 2; },
       "places.json: places[2].yard.coinLots: must be from 3 to 6, got 2"},
      {"five templates", [](Json& p) { p["places"][3]["yard"]["templates"].erase(0); },
       "places.json: places[3].yard.templates: needs 6 templates, has 5"},
      {"unknown kind", [](Json& p) { p["places"][5]["yard"]["templates"][2]["kind"] = 9; },
       "places.json: places[5].yard.templates[2].kind: must be from 1 to 5, got 9"},
      {"crystal lot twice",
       [](Json& p) {
         p["places"][6]["yard"]["crystalLots"] = {2, 2};
       },
       "places.json: places[6].yard.crystalLots[1]: kind 2 has a lot already"},
      {"home yard with lots", [](Json& p) { p["places"][0]["yard"] = p["places"][1]["yard"]; },
       "places.json: places[0].yard: the home yard's lots are containers.json's"},
      {"garage with lots", [](Json& p) { p["places"][4]["yard"] = p["places"][1]["yard"]; },
       "places.json: places[4].yard: the garage has no lots"},
      {"one gate",
       [](Json& p) {
         // The outer braces are the list and the inner pair is one gate at x 0, z 0, so the count
         // is 1.
         p["race"]["gates"] = {{0, 0}};
       },
       "places.json: race.gates: needs at least 2 gates, has 1"},
      {"gate in 3D",
       [](Json& p) {
         p["race"]["gates"][1] = {1, 2, 3};
       },
       "places.json: race.gates[1]: must be a list of two numbers, x and z"},
      {"no brakes", [](Json& p) { p["race"].erase("brakeForce"); }, "places.json: race.brakeForce: missing"},
      {"frozen photo camera", [](Json& p) { p["photoMode"]["speed"] = 0; },
       "places.json: photoMode.speed: must be from 0.1"},
  };
  std::ifstream in(kShipped / "places.json");
  // Parsed once and copied for each case, so one case's damage does not carry into the next.
  const Json good = Json::parse(in);
  for (const BrokenCase& broken : cases) {
    // Load reads a folder, so each case gets a fresh one with the other three files unbroken and
    // the fault in places.json alone.
    testing_support::TempDir dir;
    for (const char* file : {"cars.json", "containers.json", "texts.json"})
      std::filesystem::copy(kShipped / file, dir.Path() / file);
    Json places = good;
    broken.breakIt(places);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(dir.Path() / "places.json") << places.dump(2);
    try {
      content::Load(dir.Path());
      // Records the failure and goes on to the next case; an exception of another type than
      // ContentError would instead end the whole test.
      ADD_FAILURE() << broken.what << ": loaded";
    } catch (const content::ContentError& e) {
      // The comparison covers just the start, so the message may go on, say with the upper end of
      // the allowed range.
      EXPECT_TRUE(std::string_view(e.what()).starts_with(broken.expected))
          << broken.what << ": got \"" << e.what() << "\", expected \"" << broken.expected << "...\"";
    }
  }
}

}  // namespace
