// The terminal: the places content and its checks, the frame rate it asks for, and travelling
// behind the loading screen.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "game/content/Content.h"
#include "game/terminal/PC.h"
#include "tests/support/TestEngine.h"

namespace {

namespace content = portlot::content;
using Json = nlohmann::json;
using portlot::PC;

// The root comes from a macro fixed at build time, so the tests find the shipped content whatever
// directory they are run from.
const std::filesystem::path kShipped = std::filesystem::path(PORTLOT_SOURCE_DIR) / "content";

// A file that can't be opened leaves nothing to parse, so the parse throws and the calling test
// fails instead of going on with empty JSON.
Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

TEST(TerminalContentTest, EveryPlaceIsASceneOfTheGameWithItsPriceOrPrize) {
  const content::Content c = content::Load(kShipped);
  // This has to be fatal: the loop and the checks after it index places up to 6.
  ASSERT_EQ(c.places.size(), 7u);
  const char* scenes[] = {"Port", "Desert", "Airport", "Stadium", "Parking", "Wasteland", "Deck"};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(c.places[i].scene, scenes[i]);
    EXPECT_TRUE(engine::World::SceneExists(c.places[i].scene)) << scenes[i];
    // Only the last two places carry a prize number: indexes 0 to 4 must have 0, while Wasteland
    // has 1 and Deck has 7.
    EXPECT_EQ(c.places[i].prize != 0, i >= 5) << scenes[i];
  }
  EXPECT_TRUE(c.places[0].owned);
  EXPECT_EQ(c.places[5].prize, 1);
  EXPECT_EQ(c.places[6].prize, 7);
  EXPECT_EQ(c.FindPlace("Parking"), &c.places[4]);
  EXPECT_EQ(c.FindPlace("Atlantis"), nullptr);
  EXPECT_EQ(c.texts.Text("ready", true), "Продолжить");
  EXPECT_EQ(c.texts.Text("close", false), "Close");  // texts.json's texts are all still there
}

// Each case damages a fresh copy of the shipped places.json in one way and expects a ContentError
// whose message starts with the given text. Matching only the start lets a case leave out the
// tail, such as the upper price limit.
TEST(TerminalContentTest, BrokenPlacesNameTheFileTheEntryAndTheFault) {
  struct BrokenCase {
    const char* what;
    std::function<void(Json&)> breakIt;
    const char* expected;
  };
  const BrokenCase cases[] = {
      {"six places", [](Json& p) { p["places"].erase(6); }, "places.json: places: needs 7 places, has 6"},
      {"scene twice", [](Json& p) { p["places"][3]["scene"] = "Desert"; },
       "places.json: places[3].scene: \"Desert\" is already places[1]"},
      {"no scene", [](Json& p) { p["places"][2].erase("scene"); }, "places.json: places[2].scene: missing"},
      {"negative price", [](Json& p) { p["places"][1]["price"] = -5; },
       "places.json: places[1].price: must be from 0 to"},
      {"prize place priced", [](Json& p) { p["places"][5]["price"] = 100; },
       "places.json: places[5].price: a prize place is not bought"},
      {"bought place as prize", [](Json& p) { p["places"][4]["prize"] = 3; },
       "places.json: places[4].prize: only places 5 and 6 are prizes"},
      {"prize place owned", [](Json& p) { p["places"][6]["owned"] = true; },
       "places.json: places[6].owned: a prize place is owned only once its prize is taken"},
      {"caption missing", [](Json& p) { p["texts"].erase("ready"); }, "places.json: texts.ready: missing"},
      {"caption twice",
       [](Json& p) {
         p["texts"]["close"] = {{"en", "Close"}, {"ru", "Закрыть"}};
       },
       "places.json: texts.close: is already in texts.json"},
  };
  const Json good = ReadJson(kShipped / "places.json");
  for (const BrokenCase& broken : cases) {
    // The other three files are copied unchanged into a new directory for each case, so the
    // damaged places.json is the only possible cause of the error.
    testing_support::TempDir dir;
    for (const char* file : {"cars.json", "containers.json", "texts.json"})
      std::filesystem::copy(kShipped / file, dir.Path() / file);
    Json places = good;
    broken.breakIt(places);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(dir.Path() / "places.json") << places.dump(2);
    try {
      content::Load(dir.Path());
      // This failure is not fatal, so the remaining cases still run.
      ADD_FAILURE() << broken.what << ": loaded";
    } catch (const content::ContentError& e) {
      EXPECT_TRUE(std::string_view(e.what()).starts_with(broken.expected))
          << broken.what << ": got \"" << e.what() << "\", expected \"" << broken.expected << "...\"";
    }
  }
  // With places.json absent altogether, Load must also throw ContentError.
  testing_support::TempDir empty;
  for (const char* file : {"cars.json", "containers.json", "texts.json"})
    std::filesystem::copy(kShipped / file, empty.Path() / file);
  EXPECT_THROW(content::Load(empty.Path()), content::ContentError);
}

class TerminalTest : public ::testing::Test {
 protected:
  testing_support::TestEngine t;
  // Looks the terminal up afresh on each call, so no pointer outlives a scene change. A scene with
  // a PC must be loaded first, otherwise at(0) throws.
  PC& Terminal() { return *static_cast<PC*>(t->world.ComponentsOfClass("PC").at(0)); }
  void Frame() { t->Frame(1.0 / 60.0); }
};

TEST_F(TerminalTest, EveryTerminalAsksFor120FramesASecond) {
  EXPECT_EQ(t->time.targetFrameRate, -1);
  t->world.LoadSceneNow("Desert");
  EXPECT_EQ(t->time.targetFrameRate, 120);
}

TEST_F(TerminalTest, TheChosenSceneWaitsBehindTheLoadingScreenUntilTheReadyButton) {
  t->store().SetInt("Buy4S", 0);
  t->world.LoadSceneNow("Desert");
  Frame();
  // Choices count from 1 while places count from 0: Choose4 opens places[3], Stadium, and Choose3
  // below opens places[2], Airport.
  Terminal().Choose4();
  auto load = Terminal().async;
  ASSERT_TRUE(load);
  EXPECT_EQ(load->scene, "Stadium");
  EXPECT_FALSE(Terminal().ButtonReadyToLoad->ActiveSelf());
  Frame();
  EXPECT_TRUE(Terminal().ButtonReadyToLoad->ActiveSelf());
  EXPECT_FALSE(load->allowActivation);
  // 300 frames of 1/60 s are five seconds of game time, in which the held load must stay at 0.9
  // and Desert must remain the current scene.
  for (int i = 0; i < 300; ++i)
    Frame();
  EXPECT_EQ(t->world.CurrentName(), "Desert");
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);

  // A second choice replaces the first load: the later one is what the ready button opens.
  Terminal().Choose3();
  Frame();
  EXPECT_EQ(t->world.CurrentName(), "Desert");
  Terminal().PressToScene();
  Frame();
  EXPECT_EQ(t->world.CurrentName(), "Airport");
  // The local handle still refers to the Stadium load, which must stay unfinished after Airport
  // opens.
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(PC::Choosest(), 3);
}

}  // namespace
