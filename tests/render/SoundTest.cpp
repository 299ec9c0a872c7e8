// The window's sounds, with no sound device: every clip the game names is synthesised and
// audible, made once before any play, and the mixer overlaps one-shots, lets them end, caps how
// many sound at once and plays each at the volume the player's setting gave it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/SdlAudio.h"

namespace {

float Peak(const std::vector<float>& s) {
  float p = 0.0f;
  for (float v : s)
    p = std::max(p, std::abs(v));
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

TEST(Sound, MixerOverlapsEndsCapsAndPlaysAtTheVolumeItIsGiven) {
  engine::Mixer mixer;
  std::vector<float> out(2 * 4800);
  const int frames = 4800;  // a tenth of a second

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
  for (int i = 0; i < 20; ++i)
    two.Mix(out.data(), frames);
  EXPECT_EQ(two.Voices(), 0u);
  EXPECT_EQ(Peak(out), 0.0f);

  // A run of footsteps every physics step never holds more than the cap.
  engine::Mixer steps;
  for (int i = 0; i < 100; ++i)
    steps.Play("footstep", 1.0f);
  EXPECT_EQ(steps.Voices(), engine::Mixer::kMaxVoices);
  steps.Mix(out.data(), frames);
  EXPECT_LE(Peak(out), 1.0f) << "many sounds saturate instead of clipping past full scale";

  // The volume a play is handed is all there is: muted is silent, half is quieter.
  engine::Mixer muted;
  muted.Play("doors", 0.0f);
  muted.Mix(out.data(), frames);
  EXPECT_EQ(Peak(out), 0.0f);
  engine::Mixer half;
  half.Play("sale", 0.5f);
  half.Mix(out.data(), frames);
  EXPECT_GT(Peak(out), 0.0f);
  EXPECT_LT(Peak(out), one);
}

// Every clip is made when the mixer is, so a play (from the game, while the device's callback
// may be waiting on the mixer) only queues a finished buffer: however many plays follow, of
// known clips or unknown names, the count of syntheses stays at one per clip and the beep.
TEST(Sound, PlaysQueueClipsMadeWhenTheMixerWas) {
  engine::Mixer mixer;
  const size_t made = engine::kClipCount + 1;
  EXPECT_EQ(mixer.Syntheses(), made);

  std::vector<float> out(2 * 512);
  for (int round = 0; round < 3; ++round) {
    for (const char* clip : engine::kClipNames)
      mixer.Play(clip, 1.0f);
    mixer.Play("no such clip", 1.0f);
    mixer.Mix(out.data(), 512);
    EXPECT_GT(Peak(out), 0.0f);
  }
  EXPECT_EQ(mixer.Syntheses(), made);

  // An unknown name sounds the beep, the same samples the synthesis gives for it.
  engine::Mixer beep;
  beep.Play("no such clip", 1.0f);
  beep.Mix(out.data(), 512);
  const std::vector<float> expected = engine::SynthesiseClip("no such clip");
  EXPECT_FLOAT_EQ(out[100], std::tanh(expected[50]));
}

// The player's sound volume is the one master volume: the output gets each play already at it.
TEST(Sound, TheOutputGetsPlaysAtThePlayersVolume) {
  struct Heard : engine::AudioOutput {
    std::vector<float>* volumes;
    explicit Heard(std::vector<float>* v) : volumes(v) {}
    void PlayOneShot(const engine::AudioClip&, float volume) override { volumes->push_back(volume); }
  };
  std::vector<float> volumes;
  engine::Audio audio;
  audio.SetOutput(std::make_unique<Heard>(&volumes));
  audio.masterVolume = 0.5f;
  audio.PlayOneShot(engine::AudioClip{"sale", 1.0f}, 0.9f, 0.0, "/");
  audio.masterVolume = 0.0f;
  audio.PlayOneShot(engine::AudioClip{"click", 0.03f}, 0.6f, 0.0, "/");
  ASSERT_EQ(volumes.size(), 2u);
  EXPECT_FLOAT_EQ(volumes[0], 0.45f);
  EXPECT_FLOAT_EQ(volumes[1], 0.0f);
}

}  // namespace
