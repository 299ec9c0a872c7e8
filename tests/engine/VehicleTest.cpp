// The physics world's car: it stands on its four wheels, the engine force drives it along its
// forward, and its rig follows the chassis in and out of the world (a hidden car, a car or a
// chassis destroyed mid-run) without touching what is gone.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Vehicle.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Object;

struct VehicleFixture : ::testing::Test {
  testing_support::TestEngine t;
  Object* car = nullptr;
  engine::Vehicle* vehicle = nullptr;

  void SetUp() override {
    engine::World::RegisterScene("VehicleTestFlat", [](engine::Scene& scene) {
      Object& ground = scene.CreateObject("Ground");
      ground.Add<engine::Collider>().Box({200.0f, 1.0f, 200.0f}, {0.0f, -0.5f, 0.0f});
      Object& body = scene.CreateObject("Car");
      body.localPosition = {0.0f, 0.3f, 0.0f};
      body.Add<engine::RigidBody>().mass = 1000.0f;
      body.Add<engine::Collider>().Box({1.8f, 0.5f, 4.0f}, {0.0f, 0.8f, 0.0f});
      auto& v = body.Add<engine::Vehicle>();
      for (float z : {1.3f, -1.3f})
        for (float x : {-0.8f, 0.8f})
          v.wheels.push_back({{x, 0.55f, z}, 0.3f, z > 0.0f, z < 0.0f});
    });
    ASSERT_TRUE(t->world.LoadSceneNow("VehicleTestFlat"));
    car = t->world.Find("Car");
    vehicle = car->Get<engine::Vehicle>();
    t.Frames(50, engine::Time::kFixedStep);
  }
};

TEST_F(VehicleFixture, ItStandsOnItsWheelsAndTheEngineDrivesItForward) {
  EXPECT_EQ(vehicle->WheelsOnGround(), 4);
  const float restHeight = car->Position().y;
  EXPECT_GT(restHeight, -0.2f);  // held up by the springs, not lying on its chassis
  const glm::vec3 start = car->Position();
  vehicle->engineForce = 4000.0f;
  t.Frames(100, engine::Time::kFixedStep);
  EXPECT_GT(vehicle->ForwardSpeed(), 4.0f);
  EXPECT_GT(car->Position().z - start.z, 4.0f);
  EXPECT_NEAR(car->Position().x, start.x, 0.2f);
  // A wheel is drawn where the rig has it: beside and below the chassis.
  EXPECT_LT(vehicle->WheelPosition(0).y, car->Position().y + 0.55f);
  EXPECT_NEAR(vehicle->WheelPosition(0).x - car->Position().x, -0.8f, 0.1f);
}

TEST_F(VehicleFixture, AHiddenCarLeavesTheWorldAndComesBackOnItsWheels) {
  car->SetActive(false);
  t.Frames(5, engine::Time::kFixedStep);
  EXPECT_EQ(vehicle->WheelsOnGround(), 0);
  car->SetActive(true);
  vehicle->engineForce = 4000.0f;
  t.Frames(50, engine::Time::kFixedStep);
  EXPECT_EQ(vehicle->WheelsOnGround(), 4);
  EXPECT_GT(vehicle->ForwardSpeed(), 1.0f);
}

TEST_F(VehicleFixture, TheWorldStepsOnWhenTheChassisOrTheCarIsDestroyed) {
  vehicle->engineForce = 4000.0f;
  t->world.Destroy(car);
  t.Frames(5, engine::Time::kFixedStep);
  EXPECT_EQ(t->world.Find("Car"), nullptr);

  ASSERT_TRUE(t->world.LoadSceneNow("VehicleTestFlat"));
  car = t->world.Find("Car");
  vehicle = car->Get<engine::Vehicle>();
  t.Frames(5, engine::Time::kFixedStep);
  // Its collider switched off: no chassis, so no rig, and nothing holds the old one.
  car->Get<engine::Collider>()->enabled = false;
  t.Frames(5, engine::Time::kFixedStep);
  EXPECT_EQ(vehicle->WheelsOnGround(), 0);
  car->Get<engine::Collider>()->enabled = true;
  t.Frames(30, engine::Time::kFixedStep);
  EXPECT_EQ(vehicle->WheelsOnGround(), 4);
}

}  // namespace
