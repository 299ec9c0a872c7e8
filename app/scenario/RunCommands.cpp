// The run, its random draws and its time: seed, rng, restart, load, dt, frames, wait.
#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "app/scenario/Runner.h"

namespace portlot::app::scenario {

namespace {

// A negative seed is accepted and wraps around: -1 becomes the largest 64-bit value.
void Seed(const Line& l) {
  l.Need(2);
  l.run.Game().random.Seed(static_cast<uint64_t>(l.Integer(l.t[1])));
}

void Rng(const Line& l) {
  if (l.t.size() < 2) l.Misuse();
  // The values are collected first and queued together, so a bad one anywhere in the line leaves
  // the generator's queue untouched.
  std::vector<int> values;
  for (size_t i = 1; i < l.t.size(); ++i) {
    int64_t v = l.Integer(l.t[i]);
    if (v < INT32_MIN || v > INT32_MAX) throw SyntaxError{"a drawn value must fit in 32 bits"};
    values.push_back(static_cast<int>(v));
  }
  l.run.Game().random.Queue(values);
}

void Restart(const Line& l) {
  l.Need(1);
  // A tap still waiting for its release belongs to the old run and must not reach into the new
  // one.
  l.run.taps.clear();
  l.run.Game().Restart();
  // If the log is now shorter, the cursor is pulled back to its end: 7 becomes 3 when 3 lines are
  // left. Otherwise expect log would miss the next new lines.
  l.run.logCursor = std::min(l.run.logCursor, l.run.Game().log.Lines().size());
}

void Load(const Line& l) {
  l.Need(2);
  if (!l.run.Game().world.LoadSceneNow(l.t[1].text))
    throw SyntaxError{fmt::format("unknown scene \"{}\"", l.t[1].text)};
  // Loading runs no frame here, so the store's frame commit is called directly, and only after the
  // load succeeded.
  l.run.Game().store().CommitFrame();
}

void Dt(const Line& l) {
  l.Need(2);
  double v = l.Number(l.t[1]);
  // Written as a negation so that NaN is refused too.
  if (!(v > 0.0) || v > 10.0) throw SyntaxError{"dt must be above 0 and at most 10 seconds"};
  l.run.dt = v;
}

void Frames(const Line& l) {
  l.Need(2);
  int64_t n = l.Integer(l.t[1]);
  if (n < 0 || n > 10'000'000) throw SyntaxError{"frames must be between 0 and 10,000,000"};
  l.run.RunFrames(static_cast<int>(n));
}

void Wait(const Line& l) {
  l.Need(2);
  double s = l.Number(l.t[1]);
  if (s < 0 || s > 1e6) throw SyntaxError{"wait must be between 0 and 1,000,000 seconds"};
  const double end = l.run.Game().time.time + s;
  // Whole frames only, so the wait may overshoot: frames of 0.3 seconds need four to cover 1
  // second. The small tolerance keeps rounding in the summed time from costing an extra frame.
  while (l.run.Game().time.time + 1e-7 < end)
    l.run.RunFrames(1);
}

const Command kRunCommands[] = {
    {"seed", "", "seed N", "seed the random generator", Seed},
    {"rng", "", "rng V1 V2 ...",
     "the next integer draws return these values, in order; a value\n"
     "outside its draw's range fails the scenario",
     Rng},
    {"restart", "", "restart", "a new run: scene unloaded, class-wide values reset, store reopened", Restart},
    {"load", "", "load SCENE", "load a scene now; it exists when the command returns", Load},
    {"dt", "", "dt SECONDS", "frame length from now on (default 1/60)", Dt},
    {"frames", "", "frames N", "run N frames", Frames},
    {"wait", "", "wait SECONDS", "run frames until that much game time has passed", Wait},
};

}  // namespace

std::span<const Command> RunCommands() {
  return kRunCommands;
}

}  // namespace portlot::app::scenario
