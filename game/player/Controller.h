#pragma once
// The walking character. It moves only from the on-screen joystick, in the camera's heading, and
// always turns to face where the camera looks; W with Left Shift runs, Space starts the jump
// animation. The physics step smooths the stick and picks the gait, the frame turns that into
// the body's velocity and the "magnitude" of the walk animation.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Joystick.h"

namespace portlot {

class Controller : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::RigidBody> rig;
  engine::Ref<engine::Object> mainCamera;
  float jumpForce = 3.5f;
  float walkingSpeed = 2.0f;
  float runningSpeed = 6.0f;
  float currentSpeed = 0.0f;
  engine::Ref<engine::FixedJoystick> FixedJoystick;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  float lerpmultiplayer = 7.0f;
  engine::AudioClip din;  // the footstep

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  void Run();
  void Jump();

  // The scale of the "x"/"y" animation values: 1 walking, toward 1.5 running.
  float AnimationInterpolation() const { return animationInterpolation; }

 private:
  void Walk();
  void Gait(float animationTarget, float speedTarget);

  float animationInterpolation = 1.0f;
  engine::Ref<engine::AudioSource> audio;
  // A press of Space starts the jump animation once, even in a frame with no physics step.
  uint64_t jumpFrame_ = 0;
  bool jumpPending_ = false;
};

}  // namespace portlot
