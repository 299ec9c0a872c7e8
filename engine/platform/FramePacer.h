#pragma once
// Frame pacing for the window loop: with a target frame rate the loop sleeps until the next
// frame is due; without one it follows the display (the buffer swap waits for it, or, where the
// swap does not wait, the loop sleeps at the display's rate). It never spins.
#include <chrono>

namespace engine::platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Sleeps as needed; `targetFps` <= 0 means follow the display.
  void Wait(int targetFps, bool swapWaitsForDisplay, int displayRate);
  // The rate the loop holds: the game's target, but never above what the display shows (as on a
  // phone, where a 60 Hz screen runs a game asking for 120 at 60); the display's own rate where
  // the game sets none. Frames drawn past the display's rate are never seen.
  static int HeldRate(int targetFps, int displayRate);
  // Seconds since the previous call, at most `limit` (a stall does not fast-forward the game).
  double Tick(double limit = 0.1);

 private:
  Clock::time_point next_ = Clock::now();
  Clock::time_point last_ = Clock::now();
};

}  // namespace engine::platform
