#pragma once
// The window's sound: one-shot clips synthesised by the game (nothing is loaded), mixed in
// software and played through SDL audio, under a master volume. Headless this is never made.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

constexpr int kAudioRate = 48000;

// The master volume, 0 to 1, for every sound of the run.
void SetMasterVolume(float volume);
float MasterVolume();

// A clip by its name: "footstep", "doors", "sale", "delivery", "levelup", "click"; any other
// name is a short beep. Mono samples at kAudioRate, within -1..1.
std::vector<float> SynthesiseClip(const std::string& name);

// Mixes the sounding one-shots. Thread-safe: plays come from the game, mixing from the device.
class Mixer {
 public:
  static constexpr size_t kMaxVoices = 24;  // the oldest stops when more would sound

  void Play(const std::string& clip, float volume);
  // Adds the next `frames` stereo frames into `out` (interleaved), after clearing it.
  void Mix(float* out, int frames);
  size_t Voices() const;

 private:
  struct Voice {
    std::shared_ptr<const std::vector<float>> samples;
    size_t at = 0;
    float gain = 1.0f;
  };
  std::shared_ptr<const std::vector<float>> Clip(const std::string& name);
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::map<std::string, std::shared_ptr<const std::vector<float>>> clips_;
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
