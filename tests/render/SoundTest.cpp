// The window's sounds, with no sound device: every clip the game names is synthesised and
// audible, and the mixer overlaps one-shots, lets them end, caps how many sound at once and
// obeys the master volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SdlAudio.h"

namespace {

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST(Sound, EveryClipIsAudibleAndWithinRange) {
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
  };
  for (const Case& c : {Case{"footstep", 0.05f, 0.3f}, Case{"doors", 1.0f, 2.5f}, Case{"sale", 0.3f, 1.5f},
                        Case{"delivery", 0.5f, 1.5f}, Case{"levelup", 0.8f, 2.0f}, Case{"click", 0.01f, 0.1f},
                        Case{"no such clip", 0.05f, 0.3f}}) {
    const std::vector<float> s = engine::SynthesiseClip(c.name);
    const float seconds = static_cast<float>(s.size()) / engine::kAudioRate;
    EXPECT_GE(seconds, c.minSeconds) << c.name;
    EXPECT_LE(seconds, c.maxSeconds) << c.name;
    EXPECT_GT(Peak(s), 0.05f) << c.name << " is silent";
    EXPECT_LE(Peak(s), 1.0f) << c.name;
  }
}

TEST(Sound, MixerOverlapsEndsCapsAndFollowsTheMasterVolume) {
  engine::Mixer mixer;
  std::vector<float> out(2 * 4800);
  const int frames = 4800;  // a tenth of a second

  engine::SetMasterVolume(1.0f);
  mixer.Play("sale", 1.0f);
  mixer.Mix(out.data(), frames);
  const float one = Peak(out);
  EXPECT_GT(one, 0.05f);
  EXPECT_EQ(out[0], out[1]) << "both channels carry the sound";

  // Two at once are louder than one, and both end when their clips do.
  engine::Mixer two;
  two.Play("sale", 1.0f);
  two.Play("sale", 1.0f);
  two.Mix(out.data(), frames);
  EXPECT_GT(Peak(out), one);
  for (int i = 0; i < 20; ++i) two.Mix(out.data(), frames);
  EXPECT_EQ(two.Voices(), 0u);
  EXPECT_EQ(Peak(out), 0.0f);

  // A run of footsteps every physics step never holds more than the cap.
  engine::Mixer steps;
  for (int i = 0; i < 100; ++i) steps.Play("footstep", 1.0f);
  EXPECT_EQ(steps.Voices(), engine::Mixer::kMaxVoices);
  steps.Mix(out.data(), frames);
  EXPECT_LE(Peak(out), 1.0f) << "many sounds saturate instead of clipping past full scale";

  engine::SetMasterVolume(0.0f);
  engine::Mixer muted;
  muted.Play("doors", 1.0f);
  muted.Mix(out.data(), frames);
  EXPECT_EQ(Peak(out), 0.0f);
  engine::SetMasterVolume(0.8f);
}

}  // namespace
