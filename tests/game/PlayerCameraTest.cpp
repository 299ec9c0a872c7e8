// The free-flying camera and the chase camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshLook.h"
#include "game/player/CameraController.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraOrbit.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Key;
using engine::Object;
using testing_support::TestEngine;

class PlayerCameraTest : public ::testing::Test {
 protected:
  PlayerCameraTest() { Load(); }
  TestEngine t;
  engine::Scene& scene() { return *t->world.Current(); }
  void Load() {
    engine::World::RegisterScene("PlayerCameraTest", [](engine::Scene&) {});
    t->world.LoadSceneNow("PlayerCameraTest");
  }
};

float Roll(const Object& o) {
  const float z = o.EulerAngles().z;
  return std::min(z, 360.0f - z);
}

TEST_F(PlayerCameraTest, TheFreeCameraRisesWithSpaceSinksWithShiftAndNeitherWithBoth) {
  struct Case {
    bool space, shift;
    float rise;
  };
  for (Case c : {Case{true, false, 0.5f}, Case{false, true, -0.5f}, Case{true, true, 0.0f}, Case{false, false, 0.0f}}) {
    t->input.Clear();
    Load();
    Object& cam = scene().CreateObject("cam");
    auto& free = cam.Add<portlot::CameraController>();
    free.speed = 5.0f;
    t.Frames(1, 0.1);
    if (c.space) t->input.Press(Key::Space);
    if (c.shift) t->input.Press(Key::LeftShift);
    t.Frames(1, 0.1);
    EXPECT_FLOAT_EQ(cam.Position().y, c.rise) << c.space << c.shift;
    EXPECT_FLOAT_EQ(cam.Position().x, 0.0f);
  }
  // The movement axes move it along its own axes: turned right, "Vertical" goes along +X.
  Load();
  Object& cam = scene().CreateObject("cam");
  cam.Add<portlot::CameraController>().speed = 2.0f;
  cam.SetEulerAngles({0.0f, 90.0f, 0.0f});
  t->input.Clear();
  t->input.SetAxis("Vertical", 1.0f);
  t.Frames(1, 0.5);
  EXPECT_NEAR(cam.Position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(cam.Position().z, 0.0f, 1e-5f);
}

TEST_F(PlayerCameraTest, ThePointerTurnsTheFreeCameraWhichNeverRolls) {
  Object& cam = scene().CreateObject("cam");
  auto& free = cam.Add<portlot::CameraController>();
  free.xSensitivity = 2.0f;
  free.ySensitivity = 3.0f;
  t.Frames(1);
  const glm::vec2 moves[] = {{5.0f, 0.0f}, {0.0f, 4.0f}, {17.0f, -9.0f}, {-40.0f, 25.0f}, {90.0f, 60.0f}};
  for (glm::vec2 m : moves) {
    t->input.AddAxisDelta("Mouse X", m.x);
    t->input.AddAxisDelta("Mouse Y", m.y);
    t.Frames(1);
    EXPECT_NEAR(Roll(cam), 0.0f, 1e-3f) << m.x << "," << m.y;
  }
  // Pointer up pitches up; pointer right turns right. The movement was this frame's only.
  Load();
  Object& c2 = scene().CreateObject("cam");
  auto& f2 = c2.Add<portlot::CameraController>();
  f2.xSensitivity = 2.0f;
  f2.ySensitivity = 3.0f;
  t->input.AddAxisDelta("Mouse Y", 5.0f);
  t->input.AddAxisDelta("Mouse X", 10.0f);
  t.Frames(1);
  EXPECT_GT(c2.Forward().y, 0.2f);
  EXPECT_GT(c2.Forward().x, 0.2f);
  const glm::vec3 after = c2.EulerAngles();
  t.Frames(3);
  EXPECT_NEAR(c2.EulerAngles().x, after.x, 1e-4f);
  EXPECT_NEAR(c2.EulerAngles().y, after.y, 1e-4f);
}

TEST_F(PlayerCameraTest, TheChaseCameraClosesFourPercentOfTheGapEachStepAndLooksAtTheObject) {
  Object& car = scene().CreateObject("car");
  Object& cam = scene().CreateObject("cam");
  cam.localPosition = {0.0f, 3.0f, -6.0f};
  auto& follow = cam.Add<portlot::CameraFollow>();
  follow.carTransform = &car;
  t->world.FlushCreations();
  EXPECT_EQ(follow.Offset(), glm::vec3(0.0f, 3.0f, -6.0f));

  // The car jumps 10 along +X and turns to face -Z: the camera does not swing behind it.
  car.localPosition = {10.0f, 0.0f, 0.0f};
  car.SetEulerAngles({0.0f, 180.0f, 0.0f});
  const glm::vec3 wanted{10.0f, 3.0f, -6.0f};
  float gap = glm::length(wanted - cam.Position());
  for (int step = 1; step <= 5; ++step) {
    t.Frames(1, engine::Time::kFixedStep);
    const float now = glm::length(wanted - cam.Position());
    EXPECT_NEAR(now / gap, 0.96f, 1e-4f) << step;
    gap = now;
  }
  t.Frames(400, engine::Time::kFixedStep);
  EXPECT_NEAR(glm::length(wanted - cam.Position()), 0.0f, 1e-3f);
  const glm::vec3 toCar = glm::normalize(car.Position() - cam.Position());
  EXPECT_NEAR(glm::dot(cam.Forward(), toCar), 1.0f, 1e-4f);

  // Standing on the object itself it keeps its orientation.
  const glm::quat before = cam.Rotation();
  car.localPosition = cam.Position() - follow.Offset();
  cam.localPosition = car.localPosition;
  t.Frames(1, engine::Time::kFixedStep);
  EXPECT_NEAR(glm::dot(cam.Rotation(), before), 1.0f, 1e-5f);
}

TEST_F(PlayerCameraTest, TheYardCameraComesInFrontOfAWallBehindTheCharacterAndHidesItWhenSqueezed) {
  Object& walker = scene().CreateObject("walker");
  auto& look = walker.Add<engine::MeshLook>();
  Object& wall = scene().CreateObject("wall");
  wall.localPosition = {0.0f, 0.0f, -3.0f};  // its face at z = -2.5
  wall.Add<engine::Collider>().Box({20.0f, 8.0f, 1.0f}, {0.0f, 4.0f, 0.0f});
  Object& cam = scene().CreateObject("cam");
  auto& orbit = cam.Add<portlot::CameraOrbit>();
  orbit.target = &walker;
  orbit.pitch = 0.0f;  // level, looking along +Z: the camera's place is 5.5 m behind, in the wall
  struct Case {
    float walkerZ;
    float cameraZ;
    bool drawn;
  };
  // Clear of the wall, the camera keeps its distance; near it, it stays on this side of the face
  // with room to spare; with the character's back to it, the character is hidden, then shown.
  for (Case c :
       {Case{10.0f, 4.5f, true}, Case{1.0f, -2.2f, true}, Case{-2.2f, -2.2f, false}, Case{10.0f, 4.5f, true}}) {
    walker.localPosition = {0.0f, 0.0f, c.walkerZ};
    t.Frames(2);
    EXPECT_NEAR(cam.Position().z, c.cameraZ, 0.05f) << "character at " << c.walkerZ;
    EXPECT_EQ(look.enabled, c.drawn) << "character at " << c.walkerZ;
  }
}

}  // namespace
