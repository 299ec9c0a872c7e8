// Proximity and scenery: buy zones and show zones react to the character only, labels turn to
// face it, floats stay on the water, hidden renderers keep their colliders.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshLook.h"
#include "game/player/BuyLook.h"
#include "game/player/DestroyDist.h"
#include "game/player/DisableRenderer.h"
#include "game/player/PointBuy.h"
#include "game/player/WaterFloat.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Object;
using testing_support::TestEngine;

// Each test starts in a scene whose builder adds nothing, so physics meets just the bodies and
// zones the test makes. Objects are teleported with SetPosition, and the tests call Step before
// they look at what a zone made of the move.
class PlayerZoneTest : public ::testing::Test {
 public:
  PlayerZoneTest() { Load(); }
  TestEngine t;
  engine::Scene& scene() { return *t->world.Current(); }
  // Runs from the constructor and again wherever a test wants an empty scene halfway through.
  // References to objects of the earlier scene must not be used after it.
  void Load() {
    engine::World::RegisterScene("PlayerZoneTest", [](engine::Scene&) {});
    t->world.LoadSceneNow("PlayerZoneTest");
  }
  // A floating body: moved only by teleports.
  Object& Walker(const std::string& name, const std::string& tag, glm::vec3 at) {
    Object& o = scene().CreateObject(name);
    o.tag = tag;
    o.localPosition = at;
    // The centre lies at half the 1.8 height, so the object's own position is at the capsule's
    // feet.
    o.Add<engine::Collider>().Capsule(0.3f, 1.8f, {0.0f, 0.9f, 0.0f});
    // There is no floor in the scene, so with gravity on the body would fall out of the zones
    // between steps.
    o.Add<engine::RigidBody>().useGravity = false;
    return o;
  }
  Object& ZoneBox(const std::string& name, glm::vec3 at) {
    Object& z = scene().CreateObject(name);
    z.localPosition = at;
    // The box reaches 2 to each side in x and z and, being raised by half its height, from 0 to 3
    // in y. A zone at x 3 therefore covers x 1 to 5.
    z.Add<engine::Collider>().Box({4.0f, 3.0f, 4.0f}, {0.0f, 1.5f, 0.0f}).Trigger();
    return z;
  }
  // The frame lasts one fixed step, so a teleport is followed by physics work before the test
  // looks at the result.
  void Step() { t.Frames(1, engine::Time::kFixedStep); }
};

// PointBuy shows a button, DestroyDist an object; both the same way.
template <class Zone>
engine::Ref<Object>& Shown(Zone& z) {
  // The branch not taken is discarded at compile time, so neither zone type needs to have the
  // other's field.
  if constexpr (std::is_same_v<Zone, portlot::PointBuy>) {
    return z.Button;
  } else {
    return z.Object;
  }
}

template <class Zone>
void OnlyTheCharacterShowsTheZonesObject(PlayerZoneTest& f, TestEngine& t) {
  Object& zone = f.ZoneBox("zone", {0.0f, 0.0f, 0.0f});
  Object& button = f.scene().CreateObject("button");
  auto& z = zone.template Add<Zone>();
  // The link must be set before the creations are flushed, since the zone hides the object as it
  // starts.
  Shown(z) = &button;
  Object& crate = f.Walker("crate", "Untagged", {20.0f, 0.0f, 0.0f});
  Object& player = f.Walker("Player", "Player", {-20.0f, 0.0f, 0.0f});
  t->world.FlushCreations();
  EXPECT_FALSE(button.ActiveSelf());  // hidden from the start

  struct Move {
    Object* who;
    glm::vec3 to;
    bool shown;
  };
  // The rows run in order in one scene and each starts from what the last one left. The crate
  // leaves while the character is still inside, so a zone that hid its object on any exit would
  // fail the third row.
  const Move moves[] = {
      {&crate, {0.0f, 0.0f, 0.0f}, false},     // another object enters: nothing
      {&player, {0.5f, 0.0f, 0.0f}, true},     // the character enters
      {&crate, {20.0f, 0.0f, 0.0f}, true},     // the other leaves: nothing
      {&player, {1.0f, 0.0f, 1.0f}, true},     // moving about inside
      {&player, {-20.0f, 0.0f, 0.0f}, false},  // the character leaves
      {&player, {0.0f, 0.0f, 0.0f}, true},     // and comes back
  };
  int i = 0;
  for (const Move& m : moves) {
    m.who->SetPosition(m.to);
    f.Step();
    EXPECT_EQ(button.ActiveSelf(), m.shown) << "move " << i++;
  }
}

TEST_F(PlayerZoneTest, APointBuyZoneShowsItsButtonOnlyWhileTheCharacterIsInside) {
  OnlyTheCharacterShowsTheZonesObject<portlot::PointBuy>(*this, t);
}

TEST_F(PlayerZoneTest, ADestroyDistZoneShowsItsObjectOnlyWhileTheCharacterIsInside) {
  OnlyTheCharacterShowsTheZonesObject<portlot::DestroyDist>(*this, t);
}

TEST_F(PlayerZoneTest, TwoZonesSharingAButtonHideItWhenTheCharacterLeavesEither) {
  Object& button = scene().CreateObject("button");
  ZoneBox("a", {0.0f, 0.0f, 0.0f}).Add<portlot::PointBuy>().Button = &button;
  ZoneBox("b", {3.0f, 0.0f, 0.0f}).Add<portlot::PointBuy>().Button = &button;  // overlaps a at x 1..2
  // At x -1 the character stands in a (x -2 to 2) and not yet in b (x 1 to 5).
  Object& player = Walker("Player", "Player", {-1.0f, 0.0f, 0.0f});
  Step();
  EXPECT_TRUE(button.ActiveSelf());
  player.SetPosition({1.5f, 0.0f, 0.0f});  // in both
  Step();
  EXPECT_TRUE(button.ActiveSelf());
  // b was entered at the previous step, so it has no new entry with which to show the button again
  // after a hides it.
  player.SetPosition({3.5f, 0.0f, 0.0f});  // left a, still in b
  Step();
  EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(PlayerZoneTest, WaterFloatLiftsWhatSinksBelowTheWaterAndLeavesTheRest) {
  struct Case {
    float y, after;
  };
  for (Case c : {Case{15.4f, 15.5f}, Case{15.5f, 15.5f}, Case{15.6f, 15.6f}, Case{-40.0f, 15.5f}}) {
    Load();
    Object& parent = scene().CreateObject("boat");
    // The offset parent tells world from local coordinates: the buoy's local x is 2, so a float
    // that wrote its world position back as a local one would end up at x 4.
    parent.localPosition = {1.0f, 0.0f, 0.0f};
    Object& buoy = parent.AddChild("buoy");
    buoy.SetPosition({3.0f, c.y, -7.0f});
    auto& water = buoy.Add<portlot::WaterFloat>();
    EXPECT_FLOAT_EQ(water.WaterHeight, 15.5f);
    t.Frames(1);
    EXPECT_FLOAT_EQ(buoy.Position().y, c.after) << c.y;
    EXPECT_FLOAT_EQ(buoy.Position().x, 3.0f) << c.y;
    EXPECT_FLOAT_EQ(buoy.Position().z, -7.0f) << c.y;
  }
}

TEST_F(PlayerZoneTest, ALabelKeepsItsBackToTheCharacterAsTheCharacterWalksAround) {
  Object& player = scene().CreateObject("Player");
  player.tag = "Player";
  Object& label = scene().CreateObject("label");
  label.localPosition = {0.0f, 3.0f, 0.0f};
  auto& look = label.Add<portlot::BuyLook>();
  t.Frames(1);
  // The test never sets the target; the component finds it by the end of its first frame.
  EXPECT_EQ(look.target.Get(), &player);
  for (glm::vec3 at : {glm::vec3(0, 0, -5), glm::vec3(5, 0, 0), glm::vec3(-3, 0, 4), glm::vec3(0, 6, 0.5f)}) {
    player.localPosition = at;
    t.Frames(1);
    // The player has no parent, so its local position is also its world position. The last place
    // is above the label, at (0, 3, 0.5) from it, so turning about the vertical axis alone would
    // not be enough.
    const glm::vec3 toPlayer = glm::normalize(at - label.Position());
    EXPECT_NEAR(glm::dot(label.Forward(), toPlayer), -1.0f, 1e-4f) << at.x << "," << at.z;
  }
  // With nobody to face it keeps the orientation it was placed with.
  Load();
  Object& alone = scene().CreateObject("label");
  alone.SetEulerAngles({0.0f, 30.0f, 0.0f});
  alone.Add<portlot::BuyLook>();
  t.Frames(2);
  EXPECT_NEAR(alone.EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(PlayerZoneTest, AHiddenRendererLeavesTheTriggerWorking) {
  Object& zone = ZoneBox("zone", {0.0f, 0.0f, 0.0f});
  zone.Add<engine::MeshLook>().shape = "box";
  zone.Add<portlot::DisableRenderer>();
  Object& button = scene().CreateObject("button");
  zone.Add<portlot::PointBuy>().Button = &button;
  // The character is created already inside the zone, so the first step has to report an overlap
  // nobody walked into.
  Walker("Player", "Player", {0.0f, 0.0f, 0.0f});
  Step();
  EXPECT_FALSE(zone.Get<engine::MeshLook>()->enabled);
  EXPECT_TRUE(button.ActiveSelf());
}

}  // namespace
