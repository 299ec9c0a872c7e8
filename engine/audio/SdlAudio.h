#pragma once
// The window's sound: one-shot clips synthesised by the game (nothing is loaded), mixed in
// software and played through SDL audio. Headless this is never made.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

constexpr int kAudioRate = 48000;

// Every clip the game plays, by name. A name outside this list (a clip set by hand from a
// scenario or the inspector) plays the short beep.
inline constexpr const char* kClipNames[] = {"footstep", "doors",   "sale",    "delivery", "levelup", "click",
                                             "reveal0",  "reveal1", "reveal2", "reveal3",  "reveal4"};
inline constexpr size_t kClipCount = sizeof(kClipNames) / sizeof(kClipNames[0]);

// A clip by its name, as above; any other name is the short beep. Mono samples at kAudioRate,
// within -1..1. This takes milliseconds for the longer clips, so it runs only while the sound
// starts, never for a play.
std::vector<float> SynthesiseClip(const std::string& name);

// Mixes the sounding one-shots. Thread-safe: plays come from the game, mixing from the device.
// Every clip is synthesised when the mixer is made, before the device can ask for sound, and
// never again: a play only queues a finished buffer, so the device's callback never waits on a
// synthesis and the sound does not crackle. The volume of a play is final (the player's sound
// volume is already in it).
class Mixer {
 public:
  static constexpr size_t kMaxVoices = 24;  // the oldest stops when more would sound

  Mixer();
  void Play(const std::string& clip, float volume);
  // Adds the next `frames` stereo frames into `out` (interleaved), after clearing it.
  void Mix(float* out, int frames);
  size_t Voices() const;
  // How many clips this mixer synthesised: every clip and the beep, once each.
  size_t Syntheses() const { return syntheses_; }

 private:
  struct Voice {
    const std::vector<float>* samples = nullptr;  // one of clips_, which outlive every voice
    size_t at = 0;
    float gain = 1.0f;
  };
  const std::vector<float>& Clip(const std::string& name) const;
  // Filled by the constructor and never changed after, so plays read it without the lock.
  std::map<std::string, std::vector<float>, std::less<>> clips_;
  std::vector<float> beep_;
  size_t syntheses_ = 0;
  mutable std::mutex mutex_;  // guards voices_, which the device's callback reads
  std::vector<Voice> voices_;
};

// The output a window installs: an SDL audio device fed by a Mixer. A machine without a sound
// device gets a silent output (and a line in the log from Open).
class SdlAudioOutput : public AudioOutput {
 public:
  static std::unique_ptr<SdlAudioOutput> Open(std::string& error);
  ~SdlAudioOutput() override;
  void PlayOneShot(const AudioClip& clip, float volume) override;

 private:
  SdlAudioOutput() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);
  Mixer mixer_;
  unsigned device_ = 0;
};

}  // namespace engine
