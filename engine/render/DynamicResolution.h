#pragma once
// Dynamic resolution: the share of the window's resolution the 3D scene is drawn at, following
// the measured frame time so that the game holds the display's rate. A software renderer or a
// phone's GPU spends its frame shading pixels, so fewer scene pixels is the lever that works;
// the interface is always drawn at full resolution and stays sharp.
//
// The controller is fed the time of each finished frame. It judges the median of a short window
// of frames (one slow frame, a stall or a hiccup of the machine, moves nothing), steps down at
// once when the frames are over budget and back up only slowly and only when there is clear
// room, with a dead band between the two, so the picture neither pumps on noise nor oscillates.
// It never leaves [floor, ceiling]. Pure arithmetic: tests feed it made-up frame times.
//
// Where the level smooths its edges by multisampling (which costs more than twice the scene's
// pixels on a software renderer), that is the first thing given up when frames run late, before
// any resolution, and the last taken back: only at full scale with the frames well inside half
// their budget, and after a return that proved too dear, only after a wait twice as long.
#include <array>
#include <cstddef>

namespace engine::render {

class DynamicResolution {
 public:
  struct Options {
    double targetFps = 60.0;
    float floor = 0.35f;
    float ceiling = 1.0f;
  };

  DynamicResolution() : DynamicResolution(Options{}) {}
  explicit DynamicResolution(Options options);

  // The time of one finished frame, in seconds; returns the scale for the next frame.
  float Feed(double frameSeconds);
  float Scale() const { return scale_; }
  // Starts afresh at `scale` (clamped), forgetting the frames seen (a new window size, a new
  // quality level: what was measured no longer holds).
  void Reset(float scale);
  void SetTargetFps(double fps);
  // Whether the quality level smooths by multisampling at all; a level that starts to starts
  // with it on.
  void SetSmoothingAvailable(bool available);
  // Whether the next frame may multisample (always false where the level does not).
  bool Smoothing() const { return smoothingAvailable_ && smoothing_; }
  const Options& GetOptions() const { return options_; }

  // The frames judged together, and the share of the frame budget aimed at (the rest is room for
  // the machine's noise).
  static constexpr size_t kWindow = 12;
  static constexpr double kAim = 0.9;

 private:
  double MedianSeconds() const;

  Options options_;
  float scale_;
  std::array<double, kWindow> frames_{};
  size_t count_ = 0;  // frames fed since the last change of scale
  size_t next_ = 0;
  int roomyJudgements_ = 0;  // judgements in a row that found room to grow
  bool smoothingAvailable_ = false;
  bool smoothing_ = true;
  int smoothingRoomy_ = 0;       // judgements in a row with room to smooth again
  int smoothingReturns_ = 0;     // returns that proved too dear since the last reset (the wait doubles)
  int sinceSmoothingBack_ = -1;  // judgements since smoothing came back, -1 once it has held
};

}  // namespace engine::render
