// The scene's automatic render scale, fed made-up frame times: a frame that costs c at full
// resolution costs about c * s * s at scale s (a software renderer shades pixels), plus a part
// that does not scale (the interface, the swap). The controller must settle where the frames
// fit 60 fps, not pump on noise, stay within its floor and ceiling, and climb back when frames
// get cheap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "engine/render/DynamicResolution.h"

namespace {

using engine::render::DynamicResolution;

// A machine whose frame costs `fixed` plus `pixels` at full resolution, with a little noise.
struct Machine {
  double pixels;
  double fixed = 0.002;
  double noise = 0.0;  // relative, uniform
  std::mt19937 random{7};
  double Frame(float scale) {
    std::uniform_real_distribution<double> jitter(1.0 - noise, 1.0 + noise);
    return (fixed + pixels * scale * scale) * jitter(random);
  }
};

float Play(DynamicResolution& d, Machine& m, int frames, std::set<float>* seen = nullptr) {
  for (int i = 0; i < frames; ++i) {
    d.Feed(m.Frame(d.Scale()));
    if (seen) seen->insert(d.Scale());
  }
  return d.Scale();
}

struct Case {
  const char* name;
  double pixelSeconds;    // the frame's cost at full resolution
  float lowest, highest;  // where the scale must settle
};

// From cheap frames (stays at full resolution) to a machine that needs a fifth of the pixels.
TEST(DynamicResolution, SettlesWhereTheFramesFitTheDisplaysRate) {
  const Case cases[] = {
      {"cheap", 0.008, 1.0f, 1.0f},
      {"a little slow", 0.020, 0.80f, 0.95f},
      {"phone-sized screen", 0.090, 0.38f, 0.46f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicResolution d;
    Machine m{c.pixelSeconds, 0.002, 0.05};
    const float settled = Play(d, m, 600);
    EXPECT_GE(settled, c.lowest);
    EXPECT_LE(settled, c.highest);
    // Settled: its frames fit the budget of a 60 fps display.
    Machine quiet{c.pixelSeconds};
    EXPECT_LE(quiet.Frame(settled), 1.0 / 60.0);
  }
}

// Once settled, frames that jitter by 15 % and a stall now and then leave the scale where it is.
TEST(DynamicResolution, DoesNotPumpOnNoiseOrStalls) {
  DynamicResolution d;
  Machine m{0.040, 0.002, 0.15};
  Play(d, m, 600);
  std::set<float> seen;
  for (int i = 0; i < 1200; ++i) {
    d.Feed(i % 97 == 0 ? 0.5 : m.Frame(d.Scale()));
    seen.insert(d.Scale());
  }
  const auto [low, high] = std::minmax_element(seen.begin(), seen.end());
  EXPECT_LE(*high - *low, 0.03f) << "the scale wandered over " << seen.size() << " values";
}

// The floor holds however slow the frames, the ceiling however fast; nonsense times are ignored.
TEST(DynamicResolution, KeepsWithinFloorAndCeiling) {
  DynamicResolution d({60.0, 0.4f, 0.9f});
  EXPECT_FLOAT_EQ(d.Scale(), 0.9f);
  for (int i = 0; i < 500; ++i)
    d.Feed(1.0);
  EXPECT_FLOAT_EQ(d.Scale(), 0.4f);
  for (double nonsense : {0.0, -1.0, std::nan(""), HUGE_VAL})
    d.Feed(nonsense);
  EXPECT_FLOAT_EQ(d.Scale(), 0.4f);
  for (int i = 0; i < 2000; ++i)
    d.Feed(0.001);
  EXPECT_FLOAT_EQ(d.Scale(), 0.9f);
  d.Reset(0.1f);
  EXPECT_FLOAT_EQ(d.Scale(), 0.4f);
  d.Reset(2.0f);
  EXPECT_FLOAT_EQ(d.Scale(), 0.9f);
}

// Heavy frames (a big screen) bring the scale down within a second or two; when the frames get
// cheap again (the same view on a small window) it climbs back to full resolution, in small steps.
TEST(DynamicResolution, DropsQuicklyAndRecoversSmoothly) {
  DynamicResolution d;
  Machine heavy{0.090};
  int frames = 0;
  while (d.Scale() > 0.5f && frames < 1000) {
    d.Feed(heavy.Frame(d.Scale()));
    ++frames;
  }
  EXPECT_LT(frames, 120) << "took " << frames << " frames to come down";
  Play(d, heavy, 300);
  Machine light{0.006};
  float previous = d.Scale();
  float biggestStep = 0.0f;
  for (int i = 0; i < 3000 && d.Scale() < 1.0f; ++i) {
    d.Feed(light.Frame(d.Scale()));
    biggestStep = std::max(biggestStep, d.Scale() - previous);
    previous = d.Scale();
  }
  EXPECT_FLOAT_EQ(d.Scale(), 1.0f);
  EXPECT_LE(biggestStep, 0.051f) << "grew in a jump the player would see";
}

// A new target rate (a 30 fps cap) lets the scene draw at more pixels.
TEST(DynamicResolution, FollowsTheTargetRate) {
  DynamicResolution d;
  Machine m{0.040};
  const float at60 = Play(d, m, 600);
  d.SetTargetFps(30.0);
  const float at30 = Play(d, m, 1200);
  EXPECT_GT(at30, at60 + 0.1f);
  EXPECT_LE(m.Frame(at30), 1.0 / 30.0);
}

// A level that multisamples, on a machine where that multiplies the scene's pixel cost. Late
// frames give up the multisampling first, at full resolution; it comes back only when there is
// room for it, and a machine that cannot afford it does not switch it on and off.
struct Smoothed {
  Machine machine;
  double smoothingCost = 2.6;  // the pixels' cost multiplied while multisampling
  double Frame(const DynamicResolution& d) {
    const double frame = machine.Frame(d.Scale());
    const double pixels = frame - machine.fixed;
    return d.Smoothing() ? machine.fixed + pixels * smoothingCost : frame;
  }
};

TEST(DynamicResolution, GivesUpMultisamplingBeforeResolution) {
  struct SmoothingCase {
    const char* name;
    double pixelSeconds;
    bool smoothing;         // where it ends
    float lowest, highest;  // where the scale settles
  };
  const SmoothingCase cases[] = {
      {"affordable", 0.004, true, 1.0f, 1.0f},
      {"too dear, full resolution fits", 0.010, false, 1.0f, 1.0f},
      {"phone-sized screen", 0.090, false, 0.38f, 0.46f},
  };
  for (const SmoothingCase& c : cases) {
    SCOPED_TRACE(c.name);
    DynamicResolution d;
    d.SetSmoothingAvailable(true);
    Smoothed m{{c.pixelSeconds, 0.002, 0.05}};
    int changes = 0;
    bool was = d.Smoothing();
    float scaleWhenSmoothingWent = -1.0f;
    for (int i = 0; i < 1200; ++i) {
      d.Feed(m.Frame(d));
      if (d.Smoothing() != was) {
        ++changes;
        was = d.Smoothing();
        if (!was && scaleWhenSmoothingWent < 0.0f) scaleWhenSmoothingWent = d.Scale();
      }
    }
    EXPECT_EQ(d.Smoothing(), c.smoothing);
    EXPECT_GE(d.Scale(), c.lowest);
    EXPECT_LE(d.Scale(), c.highest);
    EXPECT_LE(changes, 1) << "multisampling went on and off";
    if (!c.smoothing) {
      EXPECT_FLOAT_EQ(scaleWhenSmoothingWent, 1.0f) << "resolution was given up first";
    }
  }

  // Cheap frames again (a smaller window): full resolution comes back, then the multisampling.
  DynamicResolution d;
  d.SetSmoothingAvailable(true);
  Smoothed heavy{{0.090}};
  for (int i = 0; i < 600; ++i)
    d.Feed(heavy.Frame(d));
  ASSERT_FALSE(d.Smoothing());
  Smoothed light{{0.003}};
  for (int i = 0; i < 4000 && !d.Smoothing(); ++i)
    d.Feed(light.Frame(d));
  EXPECT_TRUE(d.Smoothing());
  EXPECT_FLOAT_EQ(d.Scale(), 1.0f);

  // A level without multisampling never reports it.
  DynamicResolution plain;
  EXPECT_FALSE(plain.Smoothing());
}

// Where multisampling only just looks affordable (cheap without it, over budget with it), each
// return that proves too dear makes the next wait twice as long, so it settles off instead of
// flickering on every few frames.
TEST(DynamicResolution, ADearReturnOfMultisamplingWaitsLongerEachTime) {
  DynamicResolution d;
  d.SetSmoothingAvailable(true);
  Smoothed m{{0.0045}, 4.0};
  std::vector<int> returns;
  bool was = d.Smoothing();
  for (int i = 0; i < 20000; ++i) {
    d.Feed(m.Frame(d));
    if (d.Smoothing() && !was) returns.push_back(i);
    was = d.Smoothing();
  }
  ASSERT_GE(returns.size(), 3u);
  for (size_t i = 2; i < returns.size(); ++i)
    EXPECT_GE(returns[i] - returns[i - 1], returns[i - 1] - returns[i - 2]) << "return " << i;
  EXPECT_GE(returns.back() - returns[returns.size() - 2], 1000) << "still trying every few frames";
  EXPECT_FLOAT_EQ(d.Scale(), 1.0f);
}

}  // namespace
