// The marathon's level-ups against the track's table, and the countdown labels' text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/marathon/Marafon.h"
#include "game/state/Announcement.h"
#include "game/timers/Countdown.h"
#include "game/timers/SimpleTimer.h"
#include "tests/support/TestEngine.h"

namespace {

using portlot::Marafon;

// A counter by its class-wide name and its save key.
struct Named {
  const char* value;
  const char* key;
};
const Named kCounters[] = {
    {"OpenRuContainers", "OpenRuContainers"},
    {"OpenDuContainers", "OpenDuContainers"},
    {"OpenAmContainers", "OpenAmContainers"},
    {"OpenJaContainers", "OpenJaContainers"},
    {"OpenChContainers", "OpenChContainers"},
    {"OpenReContainers", "OpenReContainers"},
    {"OpenVoContainers", "OpenVoContainers"},
    {"TimePlayed", "MarafonTimePlayed"},
    {"TakenCars", "TakenCars"},
    {"MapPustinya", "MapPustinya"},
    {"MapAiroport", "MapAiroport"},
    {"MapStadium", "MapStadium"},
    {"Car20kk", "Car20kk"},
    {"Car40kk", "Car40kk"},
    {"Car200kk", "Car200kk"},
    {"Car500k", "Car500k"},
    {"SellOnParking", "SellOnParking"},
};

int64_t ClassValue(const char* name) {
  const engine::ClassInfo* info = engine::Registry::Get().Find("Marafon");
  return info->statics.at(name).get(nullptr).i;
}

void SetClassValue(const char* name, int v) {
  const engine::ClassInfo* info = engine::Registry::Get().Find("Marafon");
  ASSERT_EQ(info->statics.at(name).set(nullptr, engine::Value::Int(v)), "");
}

struct LevelUpCase {
  int from;
  std::vector<std::string> resets;  // class-wide names set to 0
  std::vector<std::string> writes;  // class-wide names whose key is written
  std::string message;
};

// Every level-up as the track lays it down.
const LevelUpCase kLevelUps[] = {
    {1,
     {"OpenRuContainers", "OpenDuContainers", "TimePlayed", "OpenAmContainers", "Car20kk"},
     {"TimePlayed", "OpenDuContainers", "OpenRuContainers", "Car20kk", "OpenAmContainers"},
     "Вы достигли 2 уровень Марафона"},
    {2,
     {"Car20kk", "MapPustinya", "OpenDuContainers", "OpenAmContainers", "TimePlayed", "TakenCars"},
     {"Car20kk", "MapPustinya", "OpenAmContainers", "OpenDuContainers", "TimePlayed", "TakenCars"},
     "Вы достигли 3 уровень Марафона"},
    {3,
     {"OpenReContainers", "OpenDuContainers", "TimePlayed", "TakenCars", "SellOnParking", "OpenJaContainers"},
     {"OpenReContainers", "OpenDuContainers", "TimePlayed", "SellOnParking", "OpenJaContainers", "TakenCars"},
     "Вы достигли 4 уровень Марафона"},
    {4,
     {"OpenReContainers", "SellOnParking", "OpenJaContainers", "OpenChContainers", "OpenRuContainers",
      "OpenDuContainers"},
     {"OpenReContainers", "SellOnParking", "OpenJaContainers", "OpenChContainers", "OpenRuContainers",
      "OpenDuContainers"},
     "Вы достигли 5 уровень Марафона"},
    {5,
     {"OpenChContainers", "OpenRuContainers", "OpenDuContainers", "TimePlayed", "TakenCars", "Car40kk"},
     {"OpenChContainers", "OpenRuContainers", "OpenDuContainers", "TakenCars", "Car40kk", "TimePlayed"},
     "Вы достигли 6 уровень Марафона"},
    {6,
     {"TakenCars", "Car40kk", "OpenVoContainers", "TimePlayed", "Car500k", "OpenDuContainers"},
     {"TakenCars", "TimePlayed", "Car40kk", "OpenVoContainers", "Car500k", "OpenDuContainers"},
     "Вы достигли 7 уровень Марафона"},
    {7,
     {"OpenDuContainers", "Car200kk", "Car500k", "OpenVoContainers", "TimePlayed"},
     {"TimePlayed", "Car200kk", "OpenVoContainers", "Car500k", "OpenDuContainers"},
     "Вы достигли 8 уровень Марафона"},
    {8,
     {"MapAiroport", "Car200kk", "TimePlayed", "OpenReContainers"},
     {"TimePlayed", "OpenReContainers", "Car200kk"},
     "Вы достигли 9 уровень Марафона"},
    {9,
     {"MapStadium", "OpenReContainers", "TimePlayed"},
     {"TimePlayed", "OpenReContainers", "MapStadium"},
     "Вы достигли 10 уровень Марафона! Поздаравляю!"},
};

bool Has(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Each level begins stored with every counter at 500 (past every target): its three quests
// complete in the first frame and the level goes up in that frame. Counters the level-up resets
// read 0 in memory, those it writes read 0 in the store, every other one keeps 500 in both.
TEST(MarathonTest, EveryLevelUpResetsWritesAndAnnouncesWhatTheTrackSays) {
  constexpr int kFull = 500;
  for (const LevelUpCase& c : kLevelUps) {
    SCOPED_TRACE("level-up from " + std::to_string(c.from));
    testing_support::TestEngine t;
    t->Restart();
    auto& store = t->store();
    store.SetInt("lvl", c.from);
    store.SetInt("Exp", 10'000 * (c.from - 1));
    for (const Named& n : kCounters)
      store.SetInt(n.key, kFull);
    // The map counters are never loaded: each run counts the owned places again.
    for (const char* map : {"MapPustinya", "MapAiroport", "MapStadium"})
      SetClassValue(map, kFull);
    ASSERT_TRUE(t->world.LoadSceneNow("Desert"));
    t.Frames(1);

    EXPECT_EQ(Marafon::lvl(), c.from + 1);
    EXPECT_EQ(store.GetInt("lvl", 0), c.from + 1);
    EXPECT_EQ(store.GetInt("Exp", 0), 10'000 * c.from);
    for (const Named& n : kCounters) {
      SCOPED_TRACE(n.value);
      // The next level's quests that are already complete count at once, but no counter moves.
      EXPECT_EQ(ClassValue(n.value), Has(c.resets, n.value) ? 0 : kFull);
      EXPECT_EQ(store.GetInt(n.key, -1), Has(c.writes, n.value) ? 0 : kFull);
    }
    EXPECT_EQ(portlot::Announcement::takeText().value_or(""), c.message);
    auto* audio = t->world.FindPath("/Canvas/Marafon")->Get<engine::AudioSource>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->playCount, 1);
    EXPECT_EQ(audio->lastClip, "levelup");
  }
}

TEST(MarathonTest, CountdownShowsWholeMinutesAndSecondsAndStopsAtZero) {
  struct Case {
    float left;
    const char* shown;
    float after;
  };
  const Case cases[] = {
      {179.5f, "02 : 59", 179.5f}, {180.0f, "03 : 00", 180.0f}, {65.5f, "01 : 05", 65.5f}, {60.0f, "01 : 00", 60.0f},
      {59.99f, "00 : 59", 59.99f}, {0.4f, "00 : 00", 0.4f},     {-0.3f, "00 : 00", 0.0f},
  };
  for (const Case& c : cases) {
    float left = c.left;
    EXPECT_EQ(portlot::CountdownText(left), c.shown) << c.left;
    EXPECT_EQ(left, c.after) << c.left;
  }
}

// The first countdown to run out stops every other one where it stands, for the rest of the run.
TEST(MarathonTest, OneSimpleTimerRunningOutStopsThemAll) {
  testing_support::TestEngine t;
  t->Restart();
  engine::World::RegisterScene("TwoCountdowns", [](engine::Scene& s) {
    for (const char* name : {"Short", "Long"}) {
      engine::Object& o = s.CreateObject(name);
      o.Add<portlot::SimpleTimer>().TextT = &o.Add<engine::Label>();
    }
  });
  ASSERT_TRUE(t->world.LoadSceneNow("TwoCountdowns"));
  t.Frames(1, 0.5);
  auto* longer = t->world.FindPath("/Long")->Get<portlot::SimpleTimer>();
  longer->_timeLeft = 20.0f;
  t.Frames(20, 0.5);  // the short one reaches 0 and stops them both
  EXPECT_FALSE(portlot::SimpleTimer::_timerOn());
  EXPECT_EQ(longer->_timeLeft, 10.5f);
  EXPECT_EQ(t->world.FindPath("/Long")->Get<engine::Label>()->text, "00 : 10");
  t.Frames(10, 0.5);
  EXPECT_EQ(longer->_timeLeft, 10.5f);
  EXPECT_EQ(t->world.FindPath("/Short")->Get<engine::Label>()->text, "00 : 00");
  t->Restart();
  EXPECT_TRUE(portlot::SimpleTimer::_timerOn());
}

}  // namespace
