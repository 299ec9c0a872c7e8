// The walking character: the on-screen joystick's readings, the smoothing of the stick, the gait
// keys, the movement in the camera's heading, the footstep and the jump.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"
#include "game/player/Controller.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::FixedJoystick;
using engine::JoystickAxes;
using engine::Key;
using engine::Object;
using portlot::Controller;
using testing_support::TestEngine;

// ---- The joystick ----

struct DragCase {
  const char* what;
  glm::vec2 drag;
  float deadZone;
  JoystickAxes axes;
  glm::vec2 input;
};

TEST(PlayerJoystickTest, ADragReadsInUnitsOfTheRadiusInsideTheUnitDisc) {
  // The unused axis is dropped before the dead zone test and the cut to length 1. {3, 4} has
  // length 5 and becomes {0.6, 0.8}. Vertical only, {0.5, -2} loses its x first and so gives -1 in
  // full, and {0.9, 0.1} leaves 0.1, inside a dead zone of 0.2. A drag just past the dead zone is
  // not rescaled: 0.21 stays 0.21. One component that is not a number zeroes both.
  const DragCase cases[] = {
      {"inside the disc", {0.3f, -0.4f}, 0.0f, JoystickAxes::Both, {0.3f, -0.4f}},
      {"beyond the rim, cut to length 1", {3.0f, 4.0f}, 0.0f, JoystickAxes::Both, {0.6f, 0.8f}},
      {"at the dead zone", {0.2f, 0.0f}, 0.2f, JoystickAxes::Both, {0.0f, 0.0f}},
      {"just past the dead zone", {0.0f, 0.21f}, 0.2f, JoystickAxes::Both, {0.0f, 0.21f}},
      {"horizontal only", {0.5f, 0.7f}, 0.0f, JoystickAxes::Horizontal, {0.5f, 0.0f}},
      {"vertical only, beyond the rim", {0.5f, -2.0f}, 0.0f, JoystickAxes::Vertical, {0.0f, -1.0f}},
      {"vertical only, the sideways part inside the dead zone",
       {0.9f, 0.1f},
       0.2f,
       JoystickAxes::Vertical,
       {0.0f, 0.0f}},
      {"not a number", {std::nanf(""), 0.5f}, 0.0f, JoystickAxes::Both, {0.0f, 0.0f}},
  };
  for (const DragCase& c : cases) {
    FixedJoystick stick;
    stick.deadZone = c.deadZone;
    stick.axisOptions = c.axes;
    stick.SetInput(c.drag);
    EXPECT_NEAR(stick.Direction().x, c.input.x, 1e-6f) << c.what;
    EXPECT_NEAR(stick.Direction().y, c.input.y, 1e-6f) << c.what;
  }
  FixedJoystick stick;
  stick.Drag({stick.Radius() * 0.5f, 0.0f});
  EXPECT_FLOAT_EQ(stick.Direction().x, 0.5f);
  stick.Release();
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

struct SnapCase {
  float degreesFromUp;  // clockwise, toward the right
  float horizontal, vertical;
};

TEST(PlayerJoystickTest, SnappingGoesByTheAngleFromStraightUp) {
  // The pairs of angles sit on both sides of the turning points at 22.5, 67.5, 112.5 and 157.5
  // degrees. Near straight up or down the horizontal reading is 0, near straight sideways the
  // vertical one is, and between them both snap to full.
  const SnapCase cases[] = {
      {0.0f, 0, 1},    {22.0f, 0, 1},   {23.0f, 1, 1},   {67.0f, 1, 1},     {68.0f, 1, 0},
      {90.0f, 1, 0},   {112.0f, 1, 0},  {113.0f, 1, -1}, {157.0f, 1, -1},   {158.0f, 0, -1},
      {180.0f, 0, -1}, {-45.0f, -1, 1}, {-90.0f, -1, 0}, {-135.0f, -1, -1},
  };
  for (const SnapCase& c : cases) {
    FixedJoystick stick;
    stick.snapX = stick.snapY = true;
    const float a = glm::radians(c.degreesFromUp);
    // Sine gives x and cosine y because the angle starts at straight up. Length 0.8 keeps the raw
    // values short of 1, so a reading of 1 must come from the snapping.
    stick.SetInput(0.8f * glm::vec2(std::sin(a), std::cos(a)));
    // An axis whose raw value is 0 stays 0 whatever the angle says.
    const float wantH = std::abs(stick.Direction().x) < 1e-6f ? 0.0f : c.horizontal;
    EXPECT_EQ(stick.Horizontal(), wantH) << c.degreesFromUp;
    EXPECT_EQ(stick.Vertical(), c.vertical) << c.degreesFromUp;
  }
  FixedJoystick one;
  one.axisOptions = JoystickAxes::Horizontal;
  one.snapX = true;
  // The upward part is dropped with the vertical axis; by angle this drag is about 3 degrees off
  // straight up and would snap to 0 with both axes. Snapping is applied on reading, so switching
  // snapX changes the result with no new input.
  one.SetInput({-0.05f, 0.9f});
  EXPECT_EQ(one.Horizontal(), -1.0f);  // one axis only: any push counts fully
  one.snapX = false;
  EXPECT_FLOAT_EQ(one.Horizontal(), -0.05f);
  one.Release();
  one.snapX = true;
  EXPECT_EQ(one.Horizontal(), 0.0f);
}

// ---- The controller ----

// A character on flat ground as the yard builds it, a camera looking along +Z and a joystick;
// one physics step per frame.
class PlayerControllerTest : public ::testing::Test {
 protected:
  TestEngine t;
  Object* player = nullptr;
  Object* camera = nullptr;
  Controller* controller = nullptr;
  engine::RigidBody* body = nullptr;
  engine::Animator* anim = nullptr;
  engine::AudioSource* audio = nullptr;
  FixedJoystick* stick = nullptr;

  // GoogleTest calls this before a test, and the looping tests call it again for a new character
  // in each case. The engine and its input stay the same objects, so a case releases the keys it
  // pressed.
  void SetUp() override {
    engine::World::RegisterScene("PlayerControllerTest", [this](engine::Scene& s) {
      s.CreateObject("Ground").Add<engine::Collider>().Box({100.0f, 1.0f, 100.0f}, {0.0f, -0.5f, 0.0f});
      camera = &s.CreateObject("Main Camera");
      camera->localPosition = {0.0f, 2.0f, -5.0f};
      stick = &s.CreateObject("FixedJoystick").Add<FixedJoystick>();
      player = &s.CreateObject("Player");
      player->tag = "Player";
      anim = &player->Add<engine::Animator>();
      audio = &player->Add<engine::AudioSource>();
      body = &player->Add<engine::RigidBody>();
      body->freezeRotation = true;
      // Without friction the ground takes nothing from the speed, so the tests can compare the
      // body's velocity with the controller's own figures.
      player->Add<engine::Collider>().Capsule(0.3f, 1.8f, {0.0f, 0.9f, 0.0f}).friction = 0.0f;
      controller = &player->Add<Controller>();
      controller->anim = anim;
      controller->rig = body;
      controller->mainCamera = camera;
      controller->FixedJoystick = stick;
      controller->din = engine::AudioClip{"footstep", 0.35f};
    });
    t->world.LoadSceneNow("PlayerControllerTest");
  }
  // A step is 0.02 s, so a rate of 7 per second closes 0.14 of the gap per step and 3 per second
  // closes 0.06.
  void Steps(int n) { t.Frames(n, engine::Time::kFixedStep); }
  glm::vec3 Horizontal(glm::vec3 v) const { return {v.x, 0.0f, v.z}; }
};

TEST_F(PlayerControllerTest, TheStickIsSmoothedAtSevenPerSecondBothWays) {
  stick->SetInput({0.6f, -0.8f});
  Steps(1);
  EXPECT_NEAR(controller->horizontal, 0.6f * 0.14f, 1e-6f);
  EXPECT_NEAR(controller->vertical, -0.8f * 0.14f, 1e-6f);
  Steps(1);
  EXPECT_NEAR(controller->horizontal, 0.6f * (0.14f + 0.86f * 0.14f), 1e-6f);
  Steps(60);
  stick->Release();
  const float h = controller->horizontal, v = controller->vertical;
  for (int step = 1; step <= 5; ++step) {
    Steps(1);
    const float left = std::pow(0.86f, static_cast<float>(step));
    EXPECT_NEAR(controller->horizontal, h * left, 1e-5f) << step;
    EXPECT_NEAR(controller->vertical, v * left, 1e-5f) << step;
  }
  // The character slides to a halt over a few tenths of a second.
  Steps(20);
  // After 25 steps about 0.023 of the stick is left (0.86 to the 25th), near 0.05 units per second
  // at the walking speed of 2.
  EXPECT_LT(glm::length(Horizontal(body->velocity)), 0.1f);
  EXPECT_GT(glm::length(Horizontal(body->velocity)), 0.0f);
}

struct GaitCase {
  const char* what;
  std::vector<Key> held;
  bool runs;
  bool footstepEveryStep;
};

TEST_F(PlayerControllerTest, TheKeysChooseTheGaitAndTheFootstepButNeverMoveTheCharacter) {
  // Running needs W and Left Shift without A, S or D, while the footstep needs just the first two,
  // so the two outcomes are listed apart.
  const GaitCase cases[] = {
      {"no key", {}, false, false},
      {"W", {Key::W}, false, false},
      {"Left Shift", {Key::LeftShift}, false, false},
      {"W and Left Shift", {Key::W, Key::LeftShift}, true, true},
      {"W, Left Shift and A", {Key::W, Key::LeftShift, Key::A}, false, true},
      {"W, Left Shift and S", {Key::W, Key::LeftShift, Key::S}, false, true},
      {"W, Left Shift and D", {Key::W, Key::LeftShift, Key::D}, false, true},
  };
  for (const GaitCase& c : cases) {
    SetUp();
    Steps(5);  // settled on the ground
    const float speed = controller->currentSpeed;
    const int plays = audio->playCount;
    const glm::vec3 start = player->Position();
    for (Key k : c.held)
      t->input.Press(k);
    Steps(1);
    // The speed eases at 3 per second toward 6 running or 2 walking; the "x"/"y" scale likewise
    // toward 1.5 or 1.
    const float target = c.runs ? 6.0f : 2.0f;
    EXPECT_NEAR(controller->currentSpeed, speed + (target - speed) * 0.06f, 1e-5f) << c.what;
    EXPECT_NEAR(controller->AnimationInterpolation(), c.runs ? 1.03f : 1.0f, 1e-6f) << c.what;
    Steps(299);
    EXPECT_NEAR(controller->currentSpeed, target, 1e-3f) << c.what;
    EXPECT_NEAR(controller->AnimationInterpolation(), c.runs ? 1.5f : 1.0f, 1e-4f) << c.what;
    // This footstep starts anew on each of the 300 steps although the clip lasts 0.35 s; the one
    // from moving waits for the clip to end.
    EXPECT_EQ(audio->playCount - plays, c.footstepEveryStep ? 300 : 0) << c.what;
    EXPECT_LT(glm::length(Horizontal(player->Position() - start)), 1e-4f) << c.what;
    for (Key k : c.held)
      t->input.Release(k);
  }
}

struct MoveCase {
  const char* what;
  glm::vec3 cameraAngles;
  glm::vec2 drag;
  bool snap;
  glm::vec3 direction;  // of the horizontal velocity, length 1
  float magnitude;
};

TEST_F(PlayerControllerTest, TheStickMovesTheCharacterInTheCamerasHeadingAtMostAtItsSpeed) {
  const float d = std::sqrt(0.5f);
  // The camera's forward is flattened and brought back to length 1, so a 10 degree pitch costs no
  // speed. Pointing straight down it has no flat part: {1, 1} is cut to {0.71, 0.71} and just the
  // sideways 0.71 remains. Unsnapped, {0.6, 0.6} has length 0.85 and stays; snapped to {1, 1} it
  // has length 1.41 and is cut to 1.
  const MoveCase cases[] = {
      {"stick up: away from the camera", {10.0f, 0.0f, 0.0f}, {0.0f, 1.0f}, false, {0, 0, 1}, 1.0f},
      {"stick right: strafe", {10.0f, 0.0f, 0.0f}, {1.0f, 0.0f}, false, {1, 0, 0}, 1.0f},
      {"camera turned right", {0.0f, 90.0f, 0.0f}, {0.0f, 1.0f}, false, {1, 0, 0}, 1.0f},
      {"half way up", {0.0f, 0.0f, 0.0f}, {0.0f, 0.5f}, false, {0, 0, 1}, 0.5f},
      {"diagonal", {0.0f, 0.0f, 0.0f}, {0.6f, 0.6f}, false, {d, 0, d}, 0.6f * std::sqrt(2.0f)},
      {"snapped diagonal: cut back to the speed", {0.0f, 0.0f, 0.0f}, {0.6f, 0.6f}, true, {d, 0, d}, 1.0f},
      {"camera straight down: sideways only", {90.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, false, {1, 0, 0}, d},
  };
  for (const MoveCase& c : cases) {
    SetUp();
    camera->SetEulerAngles(c.cameraAngles);
    stick->snapX = stick->snapY = c.snap;
    stick->SetInput(c.drag);
    Steps(300);
    const glm::vec3 v = Horizontal(body->velocity);
    EXPECT_NEAR(glm::length(v), 2.0f * c.magnitude, 1e-3f) << c.what;
    EXPECT_NEAR(glm::dot(glm::normalize(v), c.direction), 1.0f, 1e-4f) << c.what;
    EXPECT_NEAR(anim->GetFloat("magnitude"), c.magnitude, 1e-3f) << c.what;
    // The character faces the camera's heading, upright.
    EXPECT_NEAR(player->EulerAngles().y, c.cameraAngles.y, 1e-3f) << c.what;
    EXPECT_NEAR(player->Up().y, 1.0f, 1e-5f) << c.what;
    EXPECT_EQ(body->angularVelocity, glm::vec3(0.0f)) << c.what;
  }
}

TEST_F(PlayerControllerTest, AFallFasterThanTheSquareRootOfTwoPlaysTheFootstep) {
  // The vertical speed counts in both directions: 1.40 squared is 1.96, under 2, and 1.42 squared
  // is 2.0164, over it.
  const std::pair<float, bool> cases[] = {{-1.40f, false}, {-1.42f, true}, {1.42f, true}, {0.0f, false}};
  for (auto [vy, plays] : cases) {
    SetUp();
    player->localPosition.y = 20.0f;
    body->useGravity = false;
    body->velocity = {0.0f, vy, 0.0f};
    Steps(1);
    EXPECT_EQ(audio->playCount, plays ? 1 : 0) << vy;
    // Once playing, the sound is not started again until it has ended.
    Steps(5);
    EXPECT_EQ(audio->playCount, plays ? 1 : 0) << vy;
    Steps(20);
    // 26 steps are 0.52 s: past one clip length of 0.35 s but short of two, so the sound has
    // started twice.
    EXPECT_EQ(audio->playCount, plays ? 2 : 0) << vy;
  }
}

TEST_F(PlayerControllerTest, SpaceOnlyStartsTheJumpAnimationOncePerPressAndJumpLiftsTheBody) {
  // Frames of 1/100 s have no physics step every other frame; 1/25 s frames have two.
  for (double dt : {0.02, 0.01, 0.04}) {
    SetUp();
    t.Frames(10, dt);
    const float y = player->Position().y;
    // The key is down for one frame. A frame with no physics step must not lose the press, and one
    // with two must not fire the trigger twice.
    t->input.Press(Key::Space);
    t.Frames(1, dt);
    t->input.Release(Key::Space);
    t.Frames(30, dt);
    EXPECT_EQ(anim->TriggerCount("Jump"), 1) << dt;
    // The key leaves the body where it is; the lift comes from Jump, called directly below.
    EXPECT_NEAR(player->Position().y, y, 0.01f) << dt;
  }
  controller->Jump();
  EXPECT_NEAR(body->velocity.y, 3.5f, 0.05f);
  Steps(10);
  // Ten steps at 3.5 up give 0.7 units, less about 0.2 if gravity is 9.81.
  EXPECT_GT(player->Position().y, 0.4f);
}

}  // namespace

namespace {

// What a sound output would be asked to play.
struct HeardOutput : engine::AudioOutput {
  // Borrowed from the test: SetOutput takes over the output object itself, so the test keeps the
  // list to read what was played.
  std::vector<std::string>* heard;
  explicit HeardOutput(std::vector<std::string>* to) : heard(to) {}
  void PlayOneShot(const engine::AudioClip& clip, float volume) override {
    // std::to_string writes six decimals, hence the "@0.500000" expected below.
    heard->push_back(clip.name + "@" + std::to_string(volume));
  }
};

TEST_F(PlayerControllerTest, FootstepsAreRecordedWithClipVolumeTimeAndSourceAndReachTheOutput) {
  std::vector<std::string> heard;
  t->audio.SetOutput(std::make_unique<HeardOutput>(&heard));
  audio->volume = 0.5f;
  stick->SetInput({0.0f, 1.0f});
  Steps(100);  // two seconds of walking at up to 2 units per second
  // A reference, not a copy, so the last check also sees whatever the nameless clip might have
  // added to the record.
  const auto& played = t->audio.Played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().clip, "footstep");
  EXPECT_FLOAT_EQ(played.back().volume, 0.5f);
  EXPECT_EQ(played.back().source, "/Player");
  EXPECT_LE(played.back().time, t->time.time);
  EXPECT_EQ(t->audio.PlayCount("footstep"), audio->playCount);
  EXPECT_EQ(heard.size(), played.size());
  EXPECT_EQ(heard.front(), "footstep@0.500000");
  // One at a time: a new step starts only once the last has sounded out.
  for (size_t i = 1; i < played.size(); ++i)
    EXPECT_GE(played[i].time - played[i - 1].time, 0.35 - 1e-9);
  // A clip with no name plays nothing.
  audio->PlayOneShot(engine::AudioClip{});
  EXPECT_EQ(t->audio.PlayCount(""), 0);
  EXPECT_EQ(heard.size(), played.size());
}

}  // namespace
