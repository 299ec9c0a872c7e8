#pragma once
// One-shot sounds. A clip is known by its name (the window's sound output has every clip made
// when it opens); a source on an object plays clips over whatever is already sounding. Headless nothing is
// heard: every play is recorded, so tests can read what the player would have heard.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

struct Value;

struct AudioClip {
  std::string name;     // empty: no clip, nothing plays
  float length = 0.0f;  // seconds a play of it keeps sounding

  Value ToValue() const;
  std::string FromValue(const Value& v);
};

// Where the sounds go. Headless there is none; the window installs its own.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

struct PlayedSound {
  std::string clip;
  float volume = 1.0f;
  double time = 0.0;   // game time of the play
  std::string source;  // path of the object that played it
};

class Audio {
 public:
  static constexpr size_t kKeepPlayed = 512;  // the most recent plays kept for reading

  void PlayOneShot(const AudioClip& clip, float volume, double time, std::string source);
  // The player's sound volume, 0 to 1, over everything played (the plays are kept at it): the
  // one master volume, the output plays each sound at the volume it is handed.
  float masterVolume = 1.0f;
  void SetOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

  // The most recent plays, oldest first, and how often each clip played in all.
  const std::deque<PlayedSound>& Played() const { return played_; }
  int64_t PlayCount(std::string_view clip) const;
  void Clear();

 private:
  std::unique_ptr<AudioOutput> output_;
  std::deque<PlayedSound> played_;
  std::map<std::string, int64_t, std::less<>> counts_;
};

// A sound source on an object: plays one-shots, and knows whether any is still sounding.
class AudioSource : public Component {
 public:
  float volume = 1.0f;
  int playCount = 0;     // one-shots this source played
  std::string lastClip;  // the clip it played last

  void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
  bool isPlaying() const;

 private:
  double soundingUntil_ = -1.0;
};

}  // namespace engine
