#pragma once
// Game time. It never scales or pauses: opening a menu does not stop the world.
#include <cstdint>

namespace engine {

struct Time {
  static constexpr double kFixedStep = 0.02;  // the physics step, in seconds

  double time = 0.0;       // game time at the current frame, in seconds
  double deltaTime = 0.0;  // length of the current frame
  uint64_t frameCount = 0;
  double physicsAccumulator = 0.0;
  int targetFrameRate = -1;  // -1: follow the display
};

}  // namespace engine
