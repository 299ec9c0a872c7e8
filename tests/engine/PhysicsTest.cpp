// The physics world: gravity and landing, impulses, teleports from game code, trigger volumes
// reporting enter and exit after each step, and the same result on every run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Collider;
using engine::Object;
using engine::RigidBody;
using testing_support::TestEngine;

// Writes down the trigger events its object hears, with the game time and what the frame saw.
class Listener : public engine::Component {
 public:
  std::vector<std::string> heard;
  void OnTriggerEnter(Object& other) override { heard.push_back("enter " + other.name); }
  void OnTriggerExit(Object& other) override { heard.push_back("exit " + other.name); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  TestEngine t;
  engine::Scene& scene = Load();

  engine::Scene& Load() {
    engine::World::RegisterScene("PhysicsTestEmpty", [](engine::Scene&) {});
    t->world.LoadSceneNow("PhysicsTestEmpty");
    return *t->world.Current();
  }
  // A step per frame keeps the arithmetic plain.
  void Steps(int n) { t.Frames(n, engine::Time::kFixedStep); }

  Object& Ground() {
    Object& g = scene.CreateObject("Ground");
    g.Add<Collider>().Box({40.0f, 1.0f, 40.0f}, {0.0f, -0.5f, 0.0f});
    return g;
  }
  // A ball of radius 0.5 whose origin is its centre.
  RigidBody& Ball(const std::string& name, glm::vec3 at) {
    Object& o = scene.CreateObject(name);
    o.localPosition = at;
    o.Add<Collider>().Sphere(0.5f);
    return o.Add<RigidBody>();
  }
  Object& Zone(const std::string& name, glm::vec3 at, glm::vec3 size) {
    Object& z = scene.CreateObject(name);
    z.localPosition = at;
    z.Add<Collider>().Box(size).Trigger();
    z.Add<Listener>();
    return z;
  }
};

TEST_F(PhysicsTest, ABodyFallsUnderGravityAndComesToRestOnTheGround) {
  Ground();
  RigidBody& ball = Ball("ball", {0.0f, 5.0f, 0.0f});
  Steps(10);
  // Semi-implicit Euler: ten steps of 0.02 s give v = -1.962, and the ball is lower.
  EXPECT_NEAR(ball.velocity.y, -9.81f * 0.2f, 1e-3f);
  EXPECT_LT(ball.GetObject().Position().y, 4.9f);
  Steps(200);
  EXPECT_NEAR(ball.GetObject().Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(ball.velocity.y, 0.0f, 0.05f);

  ball.useGravity = false;
  ball.GetObject().localPosition.y = 3.0f;
  ball.velocity = glm::vec3(0.0f);
  Steps(20);
  EXPECT_FLOAT_EQ(ball.GetObject().Position().y, 3.0f);
}

TEST_F(PhysicsTest, ImpulsesChangeMomentumAndVelocitiesAreTheGamesToSet) {
  RigidBody& ball = Ball("ball", {0.0f, 0.0f, 0.0f});
  ball.useGravity = false;
  ball.mass = 2.0f;
  ball.AddForce({0.0f, 3.5f, 0.0f}, engine::ForceMode::Impulse);
  EXPECT_FLOAT_EQ(ball.velocity.y, 1.75f);
  ball.AddForce({1.0f, 0.0f, 0.0f}, engine::ForceMode::VelocityChange);
  Steps(50);  // one second
  EXPECT_NEAR(ball.GetObject().Position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(ball.GetObject().Position().y, 1.75f, 1e-4f);
  // A force of 2 N for one step of a 2 kg body: 0.02 m/s more.
  ball.AddForce({2.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_NEAR(ball.velocity.x, 1.02f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(ball.velocity.x, 1.02f, 1e-5f);
}

TEST_F(PhysicsTest, MovingAnObjectFromGameCodeMovesItsBodyAndItsStaticCollider) {
  RigidBody& ball = Ball("ball", {0.0f, 3.0f, 0.0f});
  Object& wall = scene.CreateObject("wall");
  wall.Add<Collider>().Box({1.0f, 10.0f, 10.0f});
  wall.localPosition = {50.0f, 0.0f, 0.0f};
  ball.useGravity = false;
  Steps(2);
  ball.GetObject().SetPosition({10.0f, 3.0f, 0.0f});  // a teleport, as a purchase does
  wall.localPosition = {12.0f, 0.0f, 0.0f};           // the wall is moved into its way
  ball.velocity = {5.0f, 0.0f, 0.0f};
  Steps(50);
  EXPECT_NEAR(ball.GetObject().Position().x, 11.0f, 0.05f);  // stopped by the wall's face
}

TEST_F(PhysicsTest, TriggerVolumesReportEnterAndExitToBothSidesAfterEachStep) {
  Ground();
  Object& zone = Zone("zone", {5.0f, 0.5f, 0.0f}, {2.0f, 2.0f, 2.0f});
  RigidBody& ball = Ball("ball", {0.05f, 0.5f, 0.0f});
  Listener& ballHears = ball.GetObject().Add<Listener>();
  Object& post = scene.CreateObject("post");  // a static collider inside the zone is not reported
  post.localPosition = {5.0f, 0.0f, 0.0f};
  post.Add<Collider>().Box({0.2f, 0.2f, 0.2f}, {0.0f, 3.0f, 0.0f});
  ball.useGravity = false;
  ball.velocity = {5.0f, 0.0f, 0.0f};
  Listener& zoneHears = *zone.Get<Listener>();

  // The ball's edge passes the zone's face (x = 4) in the 35th step.
  Steps(34);
  EXPECT_TRUE(zoneHears.heard.empty());
  Steps(1);
  EXPECT_EQ(zoneHears.heard, std::vector<std::string>{"enter ball"});
  EXPECT_EQ(ballHears.heard, std::vector<std::string>{"enter zone"});
  Steps(40);
  EXPECT_EQ(zoneHears.heard, (std::vector<std::string>{"enter ball", "exit ball"}));
  EXPECT_EQ(ballHears.heard, (std::vector<std::string>{"enter zone", "exit zone"}));
}

// A hidden object hears nothing, like every other hook of it.
TEST_F(PhysicsTest, HidingEndsAnOverlapAndShowingStartsItAgainButDestroyedObjectsAreNotReported) {
  Object& zone = Zone("zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
  RigidBody& ball = Ball("ball", {0.0f, 0.0f, 0.0f});
  ball.useGravity = false;
  Listener& heard = *zone.Get<Listener>();
  Steps(1);
  ball.GetObject().SetActive(false);
  Steps(1);
  ball.GetObject().SetActive(true);
  Steps(1);
  zone.SetActive(false);
  Steps(1);
  zone.SetActive(true);
  Steps(2);
  t->world.Destroy(&ball.GetObject());
  Steps(2);
  EXPECT_EQ(heard.heard, (std::vector<std::string>{"enter ball", "exit ball", "enter ball", "enter ball"}));
}

TEST_F(PhysicsTest, TheSameInputGivesTheSameRunAndDrawsNoRandomNumbers) {
  auto run = [](TestEngine& e) {
    engine::World::RegisterScene("PhysicsTestPile", [](engine::Scene& s) {
      s.CreateObject("ground").Add<Collider>().Box({40.0f, 1.0f, 40.0f}, {0.0f, -0.5f, 0.0f});
      for (int i = 0; i < 6; ++i) {
        Object& o = s.CreateObject("box" + std::to_string(i));
        o.localPosition = {0.3f * static_cast<float>(i % 2), 1.0f + 1.1f * static_cast<float>(i),
                           0.2f * static_cast<float>(i)};
        o.Add<Collider>().Box({1.0f, 1.0f, 1.0f});
        o.Add<RigidBody>().angularVelocity = {0.0f, 0.5f * static_cast<float>(i), 0.0f};
      }
    });
    e->world.LoadSceneNow("PhysicsTestPile");
    e->random.Queue({7});
    e.Frames(300, 1.0 / 60.0);
    std::vector<float> state;
    for (auto& root : e->world.Current()->Roots()) {
      const glm::vec3 p = root->Position();
      const glm::quat q = root->Rotation();
      state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    EXPECT_EQ(e->random.QueuedCount(), 1u);
    return state;
  };
  const std::vector<float> first = run(t);
  TestEngine other;
  const std::vector<float> second = run(other);
  EXPECT_EQ(first, second);
  EXPECT_GT(first[8], 0.4f);  // the lowest box has landed, not fallen through
}

}  // namespace
