/*
 * A play goes from a source on an object to the world's Audio, which applies the master volume,
 * hands it to the output if one is installed, and records it. The source separately tracks the
 * game time its clips last until, so isPlaying follows clip lengths, not the output.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Value AudioClip::ToValue() const {
  return name.empty() ? Value::None() : Value::Text(name);
}

std::string AudioClip::FromValue(const Value& v) {
  if (v.kind == Value::Kind::None) {
    name.clear();
    return "";
  }
  // The returned text is the error, empty on success; a wrong kind leaves the name as it was.
  if (v.kind != Value::Kind::Text) return "a clip name or none is needed";
  name = v.s;
  return "";
}

void Audio::PlayOneShot(const AudioClip& clip, float volume, double time, std::string source) {
  if (clip.name.empty()) return;
  volume *= masterVolume;
  if (output_) output_->PlayOneShot(clip, volume);
  ++counts_[clip.name];
  played_.push_back(PlayedSound{clip.name, volume, time, std::move(source)});
  // Drops the oldest record at 513; counts_ keeps it, so PlayCount still includes it.
  if (played_.size() > kKeepPlayed) played_.pop_front();
}

int64_t Audio::PlayCount(std::string_view clip) const {
  auto it = counts_.find(clip);
  return it == counts_.end() ? 0 : it->second;
}

void Audio::Clear() {
  played_.clear();
  counts_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
  const World& world = GetObject().GetScene().GetWorld();
  Audio* audio = world.Find<Audio>();
  if (clip.name.empty() || !audio) return;
  const double now = world.GetTime().time;
  audio->PlayOneShot(clip, volume * volumeScale, now, GetObject().Path());
  ++playCount;
  lastClip = clip.name;
  // A short clip must not cut a longer one's span: 2 s played at 10, then 0.5 s at 11, still ends
  // at 12.
  soundingUntil_ = std::max(soundingUntil_, now + static_cast<double>(clip.length));
}

bool AudioSource::isPlaying() const {
  return GetObject().GetScene().GetWorld().GetTime().time < soundingUntil_;
}

namespace {
const auto reflectedAudioSource = Reflect<AudioSource>("AudioSource")
                                      .Field("volume", &AudioSource::volume)
                                      .Field("playCount", &AudioSource::playCount)
                                      .Field("lastClip", &AudioSource::lastClip);
}

}  // namespace engine
