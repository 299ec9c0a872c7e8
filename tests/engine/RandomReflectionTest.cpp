// The random generator's ranges and queued values; the reflection registry and the run's state.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(RandomTest, IntegerRangeIncludesLowerAndExcludesUpperBound) {
  engine::Random r(42);
  std::set<int> seen;
  // Ten thousand draws over five values make a missed one practically impossible, so the size of 5
  // below shows that none of 10 to 14 is left out.
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(10, 15);
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 15);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives back its lower bound.
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(5, 2), 5);
  int big = r.Range(1'000'000, 9'999'999);
  EXPECT_GE(big, 1'000'000);
  EXPECT_LT(big, 9'999'999);
  // This range is 2^32 - 1 wide, more than an int holds, so a width worked out in int would
  // overflow.
  const int full = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(full, INT32_MAX);
}

TEST(RandomTest, SameSeedSameDrawsAndQueuedValuesComeFirst) {
  engine::Random a(9), b(9);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  std::vector<std::string> mismatches;
  a.onQueueMismatch = [&](const std::string& why) { mismatches.push_back(why); };
  // The upper bound is excluded, so for Range(0, 1000) 999 is the largest queued value that fits
  // and 1000 the smallest above it that does not.
  a.Queue({7, 999, 1000});
  EXPECT_EQ(a.Range(0, 1000), 7);
  EXPECT_EQ(a.Range(0, 1000), 999);
  EXPECT_TRUE(mismatches.empty());
  EXPECT_EQ(a.Range(0, 1000), 1000);  // handed out, but reported as outside the draw
  ASSERT_EQ(mismatches.size(), 1u);
  EXPECT_NE(mismatches[0].find("1000"), std::string::npos);
  EXPECT_EQ(a.QueuedCount(), 0u);
}

// What a game keeps for one run; the engine holds it without knowing its type.
struct GaugeRun {
  int Count = 3;
  std::vector<int> Table = std::vector<int>(4, 0);
};

// The class-wide values live in the running engine's state, not in C++ statics. Both accessors ask
// for the current engine at every call, so the same expression follows a restart or a change of
// engine; the tests below create a TestEngine before they use them.
struct Gauge : engine::Component {
  static int& Count() { return engine::Engine::Current().RunState<GaugeRun>().Count; }
  static std::vector<int>& Table() { return engine::Engine::Current().RunState<GaugeRun>().Table; }
  int level = 1;
  std::string label;
  engine::Ref<engine::Object> target;
  void Raise() { ++level; }
  void RaiseBy(int n) { level += n; }
};
// The tests look members up by the quoted names, so a renamed entry breaks them at run time, not
// when compiling.
const auto reg = engine::Reflect<Gauge>("TestGauge")
                     .Static("Count", &Gauge::Count)
                     .Static("Table", &Gauge::Table)
                     .Field("level", &Gauge::level)
                     .Field("label", &Gauge::label)
                     .Field("target", &Gauge::target)
                     .Method("Raise", &Gauge::Raise)
                     .Method("RaiseBy", &Gauge::RaiseBy);

TEST(ReflectionTest, FieldsMethodsAndTypeChecks) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("ReflectionTest", [](engine::Scene& s) { s.CreateObject("g").Add<Gauge>(); });
  t->world.LoadSceneNow("ReflectionTest");
  auto found = t->world.ComponentsOfClass("TestGauge");
  ASSERT_EQ(found.size(), 1u);
  engine::Component& c = *found[0];
  const engine::ClassInfo& info = *c.Info();
  EXPECT_EQ(c.ClassName(), "TestGauge");
  // Raise takes no argument, so the 0 goes nowhere. From the initial 1, Raise gives 2 and
  // RaiseBy(5) gives 7.
  info.methods.at("Raise").call(c, 0);
  info.methods.at("RaiseBy").call(c, 5);
  EXPECT_EQ(info.fields.at("level").get(&c), engine::Value::Int(7));
  // An empty answer means the value was stored, anything else that it was refused: here a text for
  // an int, then 2^40, which a 32-bit int cannot hold.
  EXPECT_NE(info.fields.at("level").set(&c, engine::Value::Text("x")), "");
  EXPECT_NE(info.fields.at("level").set(&c, engine::Value::Int(int64_t{1} << 40)), "");
  EXPECT_EQ(info.fields.at("label").set(&c, engine::Value::Text("hi")), "");
  EXPECT_EQ(static_cast<Gauge&>(c).label, "hi");
  EXPECT_EQ(info.fields.at("target").get(&c).kind, engine::Value::Kind::None);
  EXPECT_EQ(info.fields.at("target").set(&c, engine::Value::Of(&c.GetObject())), "");
  EXPECT_EQ(info.fields.at("target").get(&c).object, &c.GetObject());
  EXPECT_TRUE(info.methods.at("RaiseBy").takesInt);
  EXPECT_FALSE(info.methods.at("Raise").takesInt);
}

TEST(ReflectionTest, ClassWideValuesAreReadAndSetInTheRunsState) {
  testing_support::TestEngine t;
  const engine::ClassInfo& info = *engine::Registry::Get().Find("TestGauge");
  // A static belongs to no component, so null stands in for the instance; the value comes from the
  // run of the engine created above.
  EXPECT_EQ(info.statics.at("Count").get(nullptr), engine::Value::Int(3));
  EXPECT_EQ(info.statics.at("Count").set(nullptr, engine::Value::Int(11)), "");
  EXPECT_EQ(Gauge::Count(), 11);
  EXPECT_NE(info.statics.at("Count").set(nullptr, engine::Value::Text("x")), "");
  EXPECT_EQ(Gauge::Count(), 11);
  Gauge::Table()[2] = 5;
  EXPECT_EQ(info.statics.at("Table").get(nullptr).list.at(2), engine::Value::Int(5));
}

TEST(ReflectionTest, RestartStartsAFreshRunStateAndKeepsTheStore) {
  testing_support::TestEngine t;
  // Both values are moved off their defaults first, so finding 3 and four zeros afterwards proves
  // a new state.
  Gauge::Count() = 11;
  Gauge::Table()[2] = 5;
  t->store().SetInt("kept", 1);
  t->Restart();
  EXPECT_EQ(Gauge::Count(), 3);
  EXPECT_EQ(Gauge::Table(), std::vector<int>(4, 0));
  EXPECT_EQ(t->store().GetInt("kept", 0), 1);
  EXPECT_EQ(t->world.Current(), nullptr);
}

TEST(ReflectionTest, EachEngineHoldsItsOwnRunState) {
  testing_support::TestEngine first;
  Gauge::Count() = 11;
  {
    testing_support::TestEngine second;  // the running engine until it ends
    EXPECT_EQ(Gauge::Count(), 3);
    Gauge::Count() = 20;
  }
  // With the second engine gone the first is current again, and the 20 written meanwhile never
  // reached its state.
  EXPECT_EQ(Gauge::Count(), 11);
  // One run holds one state: another type asked of the same run is a fault, not a reinterpretation.
  struct OtherRun {
    double x = 0;
  };
  EXPECT_THROW(first->RunState<OtherRun>(), std::logic_error);
  EXPECT_EQ(Gauge::Count(), 11);
}

}  // namespace
