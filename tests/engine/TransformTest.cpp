// Transforms: world and local placement, Euler angles in degrees, own axes, looking at a point.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Object;

// The tolerance applies to each axis on its own, not to the distance between the two points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTripInDegrees) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 180, 90}, {80, 270, 5}};
  for (const glm::vec3& e : cases) {
    glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(e));
    // The same rotation, written in [0, 360).
    const glm::quat a = engine::QuatFromEuler(e), b = engine::QuatFromEuler(back);
    // A quaternion and its negative are the same rotation, so matching ones have a dot product
    // near 1 or near -1, and the absolute value accepts both. The angles are not compared here
    // because different triples can describe one rotation.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // For this triple the very same angles have to come back, not just an equal rotation.
  ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(TransformTest, AxesWorldPlacementAndMovingAlongOwnAxes) {
  testing_support::TestEngine t;
  engine::World::RegisterScene("TransformTest", [](engine::Scene&) {});
  t->world.LoadSceneNow("TransformTest");
  engine::Scene& s = *t->world.Current();
  Object& parent = s.CreateObject("parent");
  parent.localPosition = {1, 2, 3};
  parent.localScale = {2, 2, 2};
  parent.SetEulerAngles({0, 90, 0});
  ExpectNear(parent.Forward(), {1, 0, 0});
  ExpectNear(parent.Right(), {0, 0, -1});
  ExpectNear(parent.Up(), {0, 1, 0});

  Object& child = parent.AddChild("child");
  child.localPosition = {0, 0, 1};
  // The parent's scale doubles the offset to (0, 0, 2), its 90 degree turn swings that to (2, 0,
  // 0), and its position (1, 2, 3) is added last: (3, 2, 3).
  ExpectNear(child.Position(), {3, 2, 3});
  child.SetPosition({0, 0, 0});
  ExpectNear(child.Position(), {0, 0, 0});
  // The child has no rotation of its own, so its world angles are the parent's, and moving it has
  // not changed them.
  ExpectNear(child.EulerAngles(), {0, 90, 0}, 1e-3f);

  child.SetParent(nullptr, true);
  ExpectNear(child.Position(), {0, 0, 0});
  // Detaching with true keeps the world placement, so the parent's scale of 2 has to move into the
  // child's own scale.
  ExpectNear(child.localScale, {2, 2, 2});

  Object& mover = s.CreateObject("mover");
  mover.SetEulerAngles({0, 90, 0});
  // Without a space argument the step follows the mover's own axes: turned by 90 degrees, its z
  // points along world x.
  mover.Translate({0, 0, 2});
  ExpectNear(mover.Position(), {2, 0, 0});
  mover.Translate({0, 0, 2}, engine::Space::World);
  ExpectNear(mover.Position(), {2, 0, 2});
  mover.Rotate({0, 90, 0});
  // The turn adds to the 90 degrees already there, and at 180 degrees forward is -z.
  ExpectNear(mover.Forward(), {0, 0, -1});

  mover.LookAt({2, 0, 10});
  ExpectNear(mover.Forward(), {0, 0, 1});
  mover.LookAt({2, 5, 2});  // straight up: still a valid rotation
  ExpectNear(mover.Forward(), {0, 1, 0});
  mover.LookAt(mover.Position());  // no direction: unchanged
  ExpectNear(mover.Forward(), {0, 1, 0});
}

TEST(TransformTest, TurningBetweenOrientationsTakesTheShorterWayAndClamps) {
  const glm::quat a = engine::QuatFromEuler({0, 0, 0}), b = engine::QuatFromEuler({0, 90, 0});
  // Halfway between +z and +x is 45 degrees, where both components are the square root of 0.5,
  // about 0.707.
  const glm::vec3 half{std::sqrt(0.5f), 0, std::sqrt(0.5f)};
  ExpectNear(engine::SlerpRotation(a, b, 0.5f) * glm::vec3(0, 0, 1), half);
  ExpectNear(engine::LerpRotation(a, b, 0.5f) * glm::vec3(0, 0, 1), half);
  // The same orientation written with the opposite sign: still the 45-degree way, not 315.
  ExpectNear(engine::LerpRotation(a, -b, 0.5f) * glm::vec3(0, 0, 1), half);
  // The dot product of a and -b is about -0.707; the negative sign is what tells that one end must
  // be flipped to get the shorter way.
  ExpectNear(engine::SlerpRotation(a, -b, 0.5f) * glm::vec3(0, 0, 1), half);
  // Factors outside 0..1 stop at the ends.
  ExpectNear(engine::LerpRotation(a, b, 7.0f) * glm::vec3(0, 0, 1), {1, 0, 0});
  // A factor of -1 counts as 0 and gives a's forward, just as 7 above counts as 1 and gives b's.
  ExpectNear(engine::LerpRotation(a, b, -1.0f) * glm::vec3(0, 0, 1), {0, 0, 1});
  // A look rotation points forward along the direction, level with the world.
  const glm::quat look = engine::LookRotation({1, 0, 1});
  ExpectNear(look * glm::vec3(0, 0, 1), half);
  ExpectNear(look * glm::vec3(0, 1, 0), {0, 1, 0});
}

}  // namespace
