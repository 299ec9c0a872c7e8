/*
 * Paces the window loop by a due time that moves one period per frame, and separately measures the
 * clamped time between frames.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine::platform {

void FramePacer::Wait(int targetFps, bool swapWaitsForDisplay, int displayRate) {
  int rate = targetFps > 0 ? targetFps : (swapWaitsForDisplay ? 0 : displayRate);
  const Clock::time_point now = Clock::now();
  if (rate <= 0) {
    next_ = now;
    return;
  }
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  // Stepping from the previous due time, not from now, keeps late wake-ups from adding up: at 50
  // fps the due times stay 20 ms apart even after a sleep overruns.
  next_ += period;
  // Far behind (a stall, a window drag): start counting afresh instead of rushing to catch up.
  if (next_ < now - period * 2) next_ = now;
  if (next_ > now) std::this_thread::sleep_until(next_);
}

int FramePacer::HeldRate(int targetFps, int displayRate) {
  const int display = displayRate > 0 ? displayRate : 60;
  return targetFps > 0 ? std::min(targetFps, display) : display;
}

double FramePacer::Tick(double limit) {
  const Clock::time_point now = Clock::now();
  const double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return std::clamp(dt, 0.0, limit);
}

}  // namespace engine::platform
