#include "engine/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;

// A small deterministic noise source, so every run sounds the same.
struct Noise {
  uint32_t state = 0x9e3779b9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

std::vector<float> Samples(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kAudioRate), 0.0f);
}
float T(size_t i) {
  return static_cast<float>(i) / kAudioRate;
}

// A struck bell: a tone with an overtone, dying away.
void Bell(std::vector<float>& s, float start, float freq, float decay, float gain) {
  for (size_t i = static_cast<size_t>(start * kAudioRate); i < s.size(); ++i) {
    const float t = T(i) - start;
    const float env = std::exp(-t * decay) * std::min(1.0f, t * 400.0f);
    s[i] += gain * env * (std::sin(kTau * freq * t) + 0.35f * std::sin(kTau * freq * 2.76f * t));
  }
}

}  // namespace

std::vector<float> SynthesiseClip(const std::string& name) {
  Noise noise;
  std::vector<float> s;
  if (name == "footstep") {
    // A boot on concrete: a short thud of filtered noise.
    s = Samples(0.12f);
    float low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      low += (noise.Next() - low) * 0.08f;
      s[i] = low * 2.2f * std::exp(-T(i) * 38.0f) + 0.25f * std::sin(kTau * 90.0f * T(i)) * std::exp(-T(i) * 45.0f);
    }
  } else if (name == "doors") {
    // Steel doors: a creak that rises, then the clank of the doors against their stops.
    s = Samples(1.7f);
    float phase = 0.0f, low = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
      const float t = T(i);
      if (t < 1.3f) {
        const float f = 55.0f + 40.0f * t + 6.0f * std::sin(kTau * 7.0f * t);
        phase += f / kAudioRate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        low += (noise.Next() - low) * 0.2f;
        s[i] = (0.22f * saw + 0.12f * low) * std::min(1.0f, t * 6.0f) * (1.0f - t / 1.3f * 0.5f);
      }
    }
    Bell(s, 1.3f, 180.0f, 14.0f, 0.45f);
    Bell(s, 1.32f, 433.0f, 20.0f, 0.2f);
  } else if (name == "sale") {
    // The till: a rattle and two bright bells.
    s = Samples(0.9f);
    for (size_t i = 0; i < static_cast<size_t>(0.06f * kAudioRate); ++i)
      s[i] = noise.Next() * 0.3f * (1.0f - T(i) / 0.06f);
    Bell(s, 0.05f, 1318.5f, 6.0f, 0.3f);
    Bell(s, 0.17f, 1760.0f, 5.0f, 0.3f);
  } else if (name == "delivery") {
    // A rising three-note call: the car is on its way to the garage.
    s = Samples(1.0f);
    Bell(s, 0.0f, 523.25f, 5.0f, 0.28f);
    Bell(s, 0.16f, 659.25f, 5.0f, 0.28f);
    Bell(s, 0.32f, 783.99f, 4.0f, 0.3f);
  } else if (name == "levelup") {
    s = Samples(1.5f);
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    for (int n = 0; n < 4; ++n)
      Bell(s, 0.12f * static_cast<float>(n), notes[n], 3.5f, 0.22f);
  } else if (name.size() == 7 && name.rfind("reveal", 0) == 0 && name[6] >= '0' && name[6] <= '4') {
    // The doors open on a car: the better the draw, the higher and longer the call. The cheapest
    // tier gets a dull knock, the common a single bell, the rare two notes, the epic a rising
    // triad and the legendary a fanfare over a shimmer.
    const int tier = name[6] - '0';
    s = Samples(1.6f);
    if (tier == 0) {
      Bell(s, 0.0f, 196.0f, 9.0f, 0.35f);
    } else {
      const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f};
      const int count = tier == 1 ? 1 : tier == 2 ? 2 : tier == 3 ? 3 : 5;
      for (int n = 0; n < count; ++n)
        Bell(s, 0.09f * static_cast<float>(n), notes[n], 4.0f - 0.4f * static_cast<float>(tier), 0.24f);
      if (tier == 4)
        for (size_t i = 0; i < s.size(); ++i) {
          const float t = T(i);
          s[i] += 0.05f * noise.Next() * std::exp(-t * 3.0f) * std::sin(kTau * 7.0f * t) * std::min(1.0f, t * 8.0f);
        }
    }
  } else if (name == "click") {
    s = Samples(0.03f);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = 0.3f * std::sin(kTau * 1800.0f * T(i)) * std::exp(-T(i) * 180.0f);
  } else {
    s = Samples(0.1f);
    for (size_t i = 0; i < s.size(); ++i)
      s[i] = 0.2f * std::sin(kTau * 440.0f * T(i)) * std::exp(-T(i) * 20.0f);
  }
  for (float& v : s)
    v = std::clamp(v, -1.0f, 1.0f);
  return s;
}

Mixer::Mixer() {
  for (const char* name : kClipNames) {
    clips_.emplace(name, SynthesiseClip(name));
    ++syntheses_;
  }
  beep_ = SynthesiseClip("");
  ++syntheses_;
  voices_.reserve(kMaxVoices + 1);  // a play never allocates under the lock
}

const std::vector<float>& Mixer::Clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? beep_ : it->second;
}

void Mixer::Play(const std::string& clip, float volume) {
  if (clip.empty()) return;
  const std::vector<float>& samples = Clip(clip);
  const Voice voice{&samples, 0, std::clamp(volume, 0.0f, 4.0f)};
  std::lock_guard lock(mutex_);
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back(voice);
}

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      const auto& s = *v.samples;
      const size_t n = std::min(static_cast<size_t>(frames), s.size() - v.at);
      for (size_t i = 0; i < n; ++i) {
        const float x = s[v.at + i] * v.gain;
        out[i * 2] += x;
        out[i * 2 + 1] += x;
      }
      v.at += n;
    }
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.at >= v.samples->size(); }),
        voices_.end());
  }
  // Many sounds at once saturate softly instead of clipping.
  for (int i = 0; i < frames * 2; ++i)
    out[i] = std::tanh(out[i]);
}

size_t Mixer::Voices() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound: ") + SDL_GetError();
    return nullptr;
  }
  // The mixer synthesises every clip here, before the device starts asking for sound.
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
  SDL_AudioSpec want{}, have{};
  want.freq = kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = output.get();
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (output->device_ == 0) {
    error = std::string("no sound device: ") + SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::PlayOneShot(const AudioClip& clip, float volume) {
  mixer_.Play(clip.name, volume);
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  static_cast<SdlAudioOutput*>(self)->mixer_.Mix(reinterpret_cast<float*>(stream),
                                                 bytes / static_cast<int>(sizeof(float) * 2));
}

}  // namespace engine
