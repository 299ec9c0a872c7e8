// The driving scene's car, driven the way the window drives it: keys held go through the event
// pump, which turns them into the movement axes, and a drag on the on-screen stick. On the flat
// quay the car must pick up speed, brake, turn the way it is steered and stay on its wheels.
// And the lap timer over the course's gates.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Vehicle.h"
#include "engine/platform/Events.h"
#include "engine/ui/Joystick.h"
#include "game/race/CarDrive.h"
#include "game/race/LapTimer.h"
#include "game/state/SaveKeys.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Key;

struct RaceFixture : ::testing::Test {
  testing_support::TestEngine t;
  engine::platform::EventPump pump;
  engine::Object* car = nullptr;
  portlot::CarDrive* drive = nullptr;
  float lowestUp = 1.0f;  // the car's up axis, the least upright it has been

  void SetUp() override {
    ASSERT_TRUE(t->world.LoadSceneNow("Port_race"));
    car = t->world.FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    drive = car->Get<portlot::CarDrive>();
    ASSERT_NE(drive, nullptr);
    Run(0.5);  // settles on its springs
    lowestUp = 1.0f;
  }
  // Frames as the window runs them: the pump reads the devices into the input, then the frame.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 0; i < frames; ++i) {
      pump.Pump(t->input, nullptr, {}, false);
      t->Frame(1.0 / 60.0);
      lowestUp = std::min(lowestUp, (car->Rotation() * glm::vec3(0, 1, 0)).y);
    }
  }
  void Hold(Key key) { t->input.Press(key); }
  void Let(Key key) { t->input.Release(key); }
  float Speed() const { return drive->speed; }
  int Wheels() const { return drive->car->WheelsOnGround(); }
};

TEST_F(RaceFixture, TheKeysAccelerateBrakeAndSteerTheCarWhichStaysOnItsWheels) {
  EXPECT_EQ(Wheels(), 4);
  EXPECT_NEAR(Speed(), 0.0f, 0.2f);
  const glm::vec3 start = car->Position();
  const glm::vec3 heading = car->Forward();

  Hold(Key::W);
  Run(3.0);
  const float fast = Speed();
  EXPECT_GT(fast, 8.0f);
  EXPECT_LT(fast, drive->topSpeed + 0.5f);
  // Straight ahead along the way it faced, without swerving.
  const glm::vec3 moved = car->Position() - start;
  EXPECT_GT(glm::dot(moved, heading), 15.0f);
  EXPECT_LT(glm::length(moved - heading * glm::dot(moved, heading)), 1.0f);
  Let(Key::W);

  // The brake (back on the keys while rolling forward) stops it far sooner than rolling out.
  Run(1.0);
  const float coasted = fast - Speed();
  EXPECT_GT(coasted, 0.1f);
  Hold(Key::S);
  const float braking = Speed();
  Run(1.0);
  EXPECT_GT(braking - Speed(), coasted * 4.0f);
  double stopping = 1.0;
  while (Speed() > 0.5f && stopping < 5.0) {
    Run(0.1);
    stopping += 0.1;
  }
  EXPECT_LT(stopping, 3.0);
  // Standing, back on the keys reverses.
  Run(2.0);
  EXPECT_LT(Speed(), -1.0f);
  Let(Key::S);
  Run(2.0);

  // The arrow keys steer: right turns the nose to the car's right.
  const glm::vec3 right = car->Right();
  const glm::vec3 before = car->Forward();
  Hold(Key::Up);
  Hold(Key::Right);
  Run(2.0);
  EXPECT_GT(glm::dot(car->Forward(), right), 0.3f);
  EXPECT_GT(glm::dot(car->Forward(), before), -0.2f);  // a turn, not a spin
  Let(Key::Right);
  EXPECT_EQ(Wheels(), 4);
  EXPECT_GT(lowestUp, 0.9f);
}

TEST_F(RaceFixture, TheOnScreenStickDrivesAndTurnsTheOtherWayToo) {
  auto* stick = t->world.FindComponent<engine::FixedJoystick>();
  ASSERT_NE(stick, nullptr);
  const glm::vec3 left = -car->Right();
  stick->Drag({0.0f, stick->Radius()});  // pushed fully forward
  Run(1.5);
  EXPECT_GT(Speed(), 4.0f);
  stick->SetInput({-0.8f, 0.6f});
  Run(1.5);
  EXPECT_GT(glm::dot(car->Forward(), left), 0.3f);
  stick->Release();
  Run(4.0);  // left alone it rolls to a stop
  EXPECT_LT(std::abs(Speed()), 0.5f);
  EXPECT_EQ(Wheels(), 4);
  EXPECT_GT(lowestUp, 0.9f);
}

TEST_F(RaceFixture, TheSpaceHandbrakeHoldsTheCarAgainstTheThrottle) {
  Hold(Key::W);
  Hold(Key::Space);
  Run(1.0);
  EXPECT_LT(Speed(), 0.5f);
}

TEST(LapTimerTest, ALapIsTheGatesInOrderAndTheBestLapIsKept) {
  testing_support::TestEngine t;
  ASSERT_TRUE(t->world.LoadSceneNow("Port_race"));
  auto* timer = t->world.FindComponent<portlot::LapTimer>();
  ASSERT_NE(timer, nullptr);
  ASSERT_GE(timer->Gates.size(), 3u);
  engine::Object& car = *timer->car;
  car.Get<engine::RigidBody>()->useGravity = false;
  car.Get<engine::Vehicle>()->enabled = false;
  auto at = [&](size_t gate, double seconds) {
    car.SetPosition(timer->Gates[gate]->Position() + glm::vec3(0, 1.0f, 0));
    for (int i = 0; i < static_cast<int>(seconds * 50.0); ++i)
      t->Frame(0.02);
  };
  auto away = [&] { car.SetPosition({0.0f, 1.0f, 0.0f}); };
  EXPECT_EQ(timer->LapText->text, "Lap -:--.--");

  // Crossing the start starts the clock; a gate out of order counts for nothing.
  at(0, 0.1);
  EXPECT_TRUE(timer->running);
  at(2, 1.0);
  EXPECT_EQ(timer->nextGate, 1);
  for (size_t g = 1; g < timer->Gates.size(); ++g)
    at(g, 5.0);
  away();
  at(0, 0.02);
  EXPECT_EQ(timer->laps, 1);
  EXPECT_NEAR(timer->lastLap, 1000 + 5000 * static_cast<int>(timer->Gates.size() - 1) + 100, 60);
  EXPECT_EQ(timer->bestLap, timer->lastLap);
  EXPECT_EQ(engine::Prefs().GetInt(portlot::keys::kRaceBestLap, 0), timer->bestLap);
  const int best = timer->bestLap;

  // A slower lap leaves the best alone; a quicker one replaces it.
  for (size_t g = 1; g < timer->Gates.size(); ++g)
    at(g, 7.0);
  at(0, 0.02);
  EXPECT_EQ(timer->laps, 2);
  EXPECT_EQ(timer->bestLap, best);
  for (size_t g = 1; g < timer->Gates.size(); ++g)
    at(g, 1.0);
  at(0, 0.02);
  EXPECT_LT(timer->bestLap, best);
  t->Frame(0.02);
  EXPECT_EQ(timer->BestText->text, "Best " + portlot::LapTimer::Format(timer->bestLap));

  // The best lap stands in a new run.
  const int kept = timer->bestLap;
  t->Restart();
  ASSERT_TRUE(t->world.LoadSceneNow("Port_race"));
  t->Frame(0.02);
  EXPECT_EQ(t->world.FindComponent<portlot::LapTimer>()->bestLap, kept);
}

TEST(LapTimerTest, LapTimesReadAsMinutesSecondsAndHundredths) {
  EXPECT_EQ(portlot::LapTimer::Format(0), "0:00.00");
  EXPECT_EQ(portlot::LapTimer::Format(65304), "1:05.30");
  EXPECT_EQ(portlot::LapTimer::Format(-5), "0:00.00");
}

}  // namespace
