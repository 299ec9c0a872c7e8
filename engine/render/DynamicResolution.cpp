#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

namespace {
// Scales move in whole percent, so that the scene's buffer is not made anew for a hair's change.
float Percent(double scale, bool up) {
  return static_cast<float>((up ? std::ceil(scale * 100.0 - 1e-3) : std::floor(scale * 100.0 + 1e-3)) / 100.0);
}
// Below this share of the budget there is clear room to draw more pixels.
constexpr double kRoom = 0.75;
// Growing waits for room in this many judgements in a row, and takes at most this step.
constexpr int kRoomyJudgements = 2;
constexpr double kGrowStep = 0.05;
// One judgement never takes more than this share of the scale away (a single bad window).
constexpr double kDeepestCut = 0.7;
// Multisampling comes back only below this share of the aim, for this many judgements in a row
// (doubled after each return that proved too dear, up to the longest wait); a return that runs
// late within this many judgements proved too dear.
constexpr double kSmoothingRoom = 0.45;
constexpr int kSmoothingJudgements = 3;
constexpr int kLongestSmoothingWait = 5;  // doublings
constexpr int kSmoothingTrial = 3;
}  // namespace

DynamicResolution::DynamicResolution(Options options) : options_(options) {
  options_.ceiling = std::clamp(options_.ceiling, 0.05f, 1.0f);
  options_.floor = std::clamp(options_.floor, 0.05f, options_.ceiling);
  if (!(options_.targetFps > 0.0)) options_.targetFps = 60.0;
  scale_ = options_.ceiling;
}

void DynamicResolution::Reset(float scale) {
  scale_ = std::clamp(scale, options_.floor, options_.ceiling);
  count_ = 0;
  next_ = 0;
  roomyJudgements_ = 0;
  smoothing_ = true;
  smoothingRoomy_ = 0;
  smoothingReturns_ = 0;
  sinceSmoothingBack_ = -1;
}

void DynamicResolution::SetSmoothingAvailable(bool available) {
  if (available == smoothingAvailable_) return;
  smoothingAvailable_ = available;
  smoothing_ = true;
  smoothingRoomy_ = 0;
  smoothingReturns_ = 0;
  sinceSmoothingBack_ = -1;
  count_ = 0;  // frames drawn the other way say nothing of the new cost
}

void DynamicResolution::SetTargetFps(double fps) {
  if (fps > 0.0 && fps != options_.targetFps) {
    options_.targetFps = fps;
    count_ = 0;
    roomyJudgements_ = 0;
  }
}

double DynamicResolution::MedianSeconds() const {
  std::array<double, kWindow> sorted = frames_;
  std::nth_element(sorted.begin(), sorted.begin() + kWindow / 2, sorted.end());
  return sorted[kWindow / 2];
}

float DynamicResolution::Feed(double frameSeconds) {
  // A frame time that is no time at all (or not a number) says nothing about the cost.
  if (!(frameSeconds > 0.0) || !std::isfinite(frameSeconds)) return scale_;
  frames_[next_] = frameSeconds;
  next_ = (next_ + 1) % kWindow;
  if (++count_ < kWindow) return scale_;
  count_ = 0;

  const double median = MedianSeconds();
  const double budget = 1.0 / options_.targetFps;
  const double aim = budget * kAim;
  // The cost of a frame drawn at scale s goes roughly with s squared (the pixels).
  const double fitting = scale_ * std::sqrt(aim / median);
  float next = scale_;
  if (sinceSmoothingBack_ >= 0 && ++sinceSmoothingBack_ > kSmoothingTrial) sinceSmoothingBack_ = -1;
  if (median > budget && Smoothing()) {
    // Late frames: the multisampling goes first, the resolution stays.
    smoothing_ = false;
    smoothingRoomy_ = 0;
    roomyJudgements_ = 0;
    if (sinceSmoothingBack_ >= 0) smoothingReturns_ = std::min(smoothingReturns_ + 1, kLongestSmoothingWait);
    sinceSmoothingBack_ = -1;
    return scale_;
  }
  if (smoothingAvailable_ && !smoothing_) {
    // Full scale and frames well inside the budget, long enough: the edges may be smoothed again.
    const bool room = scale_ >= options_.ceiling && median < aim * kSmoothingRoom;
    smoothingRoomy_ = room ? smoothingRoomy_ + 1 : 0;
    if (smoothingRoomy_ >= (kSmoothingJudgements << smoothingReturns_)) {
      smoothing_ = true;
      smoothingRoomy_ = 0;
      roomyJudgements_ = 0;
      sinceSmoothingBack_ = 0;
      return scale_;
    }
  }
  if (median > budget) {
    roomyJudgements_ = 0;
    next = Percent(std::max(fitting, scale_ * kDeepestCut), false);
    next = std::min(next, scale_ - 0.01f);
  } else if (median < aim * kRoom) {
    if (++roomyJudgements_ >= kRoomyJudgements) {
      roomyJudgements_ = 0;
      next = Percent(std::min(fitting, scale_ + kGrowStep), true);
      next = std::max(next, scale_ + 0.01f);
    }
  } else {
    roomyJudgements_ = 0;
  }
  scale_ = std::clamp(next, options_.floor, options_.ceiling);
  return scale_;
}

}  // namespace engine::render
