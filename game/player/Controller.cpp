/*
 * Splits the work between two callbacks that share the smoothed stick and the current speed. The
 * physics step eases both, turns the body and feeds the animator's direction values; the frame
 * reads them to set the velocity, so until a step has run the body has no speed of its own. The
 * keyboard picks the gait and triggers the jump animation but gives no direction. The animator,
 * body, camera, joystick and sound source may each be absent, and the part that needs them is then
 * skipped.
 */
#include "game/player/Controller.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/player/Easing.h"

namespace portlot {

namespace {
// The camera's heading on the ground: no vertical part, length 1, or nothing when the camera
// looks straight up or down.
glm::vec3 Flat(glm::vec3 v) {
  // Normalizing after the drop keeps the camera's pitch from slowing the walk: (0, -0.6, 0.8)
  // becomes (0, 0, 1).
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

constexpr float kGaitRate = 3.0f;  // per second, for both the speed and the animation scale
constexpr float kWalkAnimation = 1.0f;
constexpr float kRunAnimation = 1.5f;
// Compared with a squared length to avoid a root; it means a speed of about 1.41, vertical part
// included.
constexpr float kFootstepSpeedSquared = 2.0f;
}  // namespace

void Controller::OnCreate() {
  audio = GetObject().Get<engine::AudioSource>();
}

void Controller::OnPhysicsStep() {
  const float dt = static_cast<float>(engine::Time::kFixedStep);
  // Without a joystick the targets are 0, so any movement left eases out.
  const float h = FixedJoystick ? FixedJoystick->Horizontal() : 0.0f;
  const float v = FixedJoystick ? FixedJoystick->Vertical() : 0.0f;
  horizontal = Ease(horizontal, h, lerpmultiplayer, dt);
  vertical = Ease(vertical, v, lerpmultiplayer, dt);

  // The character faces where the camera looks.
  if (mainCamera) {
    const glm::vec3 own = GetObject().EulerAngles();
    const glm::vec3 camera = mainCamera->EulerAngles();
    // Only the yaw is taken from the camera; the body keeps its own pitch and roll.
    GetObject().SetEulerAngles({own.x, camera.y, own.z});
  }

  const engine::Input& input = engine::GetInput();
  using engine::Key;
  if (input.GetKey(Key::W) && input.GetKey(Key::LeftShift)) {
    // A, S or D held along with W and Left Shift drops the run back to a walk.
    if (input.GetKey(Key::A) || input.GetKey(Key::S) || input.GetKey(Key::D)) {
      Walk();
    } else {
      Run();
    }
    if (audio) audio->PlayOneShot(din);
  } else {
    Walk();
  }

  const uint64_t frame = engine::GetTime().frameCount;
  // One frame can hold several physics steps that all see the same key press; the remembered frame
  // number lets only the first of them trigger the jump.
  if ((input.GetKeyDown(Key::Space) && jumpFrame_ != frame) || jumpPending_) {
    if (anim) anim->SetTrigger("Jump");
    jumpFrame_ = frame;
    jumpPending_ = false;
  }
}

// Expects the stick already eased in this step. Both values approach their targets at the same
// rate, so stride and speed change together: running with the stick fully forward takes "y" toward
// 1.5.
void Controller::Gait(float animationTarget, float speedTarget) {
  const float dt = static_cast<float>(engine::Time::kFixedStep);
  animationInterpolation = Ease(animationInterpolation, animationTarget, kGaitRate, dt);
  if (anim) {
    anim->SetFloat("x", animationInterpolation * horizontal);
    anim->SetFloat("y", animationInterpolation * vertical);
  }
  currentSpeed = Ease(currentSpeed, speedTarget, kGaitRate, dt);
}

void Controller::Walk() {
  Gait(kWalkAnimation, walkingSpeed);
}
void Controller::Run() {
  Gait(kRunAnimation, runningSpeed);
}

// The upward push is given only here; the Space handling above just sets the animation trigger.
void Controller::Jump() {
  if (rig) rig->AddForce({0.0f, jumpForce, 0.0f}, engine::ForceMode::Impulse);
}

void Controller::OnFrame() {
  // A Space press in a frame without a physics step jumps at the next step.
  const engine::Input& input = engine::GetInput();
  if (input.GetKeyDown(engine::Key::Space) && jumpFrame_ != engine::GetTime().frameCount) jumpPending_ = true;

  // With no camera both directions stay zero and the character gets no horizontal speed.
  glm::vec3 forward(0.0f), right(0.0f);
  if (mainCamera) {
    forward = Flat(mainCamera->Forward());
    right = Flat(mainCamera->Right());
  }
  glm::vec3 move = forward * vertical * currentSpeed + right * horizontal * currentSpeed;
  // Keeps diagonals from being faster: at speed 2 a stick at (1, 1) gives a length of about 2.83,
  // cut to 2. A stick pushed halfway stays below the limit and walks slower.
  const float limit = std::abs(currentSpeed);
  if (glm::dot(move, move) > limit * limit) move = glm::normalize(move) * limit;
  // Before the first physics step the speed is still 0: the walk stands still.
  if (anim) anim->SetFloat("magnitude", currentSpeed != 0.0f ? glm::length(move) / currentSpeed : 0.0f);

  if (!rig) return;
  // Gravity and jumps keep the vertical part; the stick sets the rest every frame.
  rig->velocity = {move.x, rig->velocity.y, move.z};
  // Clears any spin from collisions, so the heading stays the one the physics step sets.
  rig->angularVelocity = glm::vec3(0.0f);
  const glm::vec3 velocity = rig->velocity;
  // Waiting until the source is quiet keeps footsteps from piling up frame after frame.
  if (glm::dot(velocity, velocity) > kFootstepSpeedSquared && audio && !audio->isPlaying()) audio->PlayOneShot(din);
}

namespace {
const auto reflectedController = engine::Reflect<Controller>("Controller")
                                     .Field("anim", &Controller::anim)
                                     .Field("rig", &Controller::rig)
                                     .Field("mainCamera", &Controller::mainCamera)
                                     .Field("jumpForce", &Controller::jumpForce)
                                     .Field("walkingSpeed", &Controller::walkingSpeed)
                                     .Field("runningSpeed", &Controller::runningSpeed)
                                     .Field("currentSpeed", &Controller::currentSpeed)
                                     .Field("FixedJoystick", &Controller::FixedJoystick)
                                     .Field("horizontal", &Controller::horizontal)
                                     .Field("vertical", &Controller::vertical)
                                     .Field("lerpmultiplayer", &Controller::lerpmultiplayer)
                                     .Field("din", &Controller::din)
                                     .Method("Run", &Controller::Run)
                                     .Method("Jump", &Controller::Jump);
}

}  // namespace portlot
