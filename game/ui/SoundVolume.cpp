/*
 * Keeps the whole percent in `volume`, the audio's master volume and the slider in step, the last
 * two as fractions of kFull. Creation loads the stored percent; slider moves then come back
 * through SetVolume, which also stores them.
 */
#include "game/ui/SoundVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void SoundVolume::OnCreate() {
  volume = std::clamp(engine::Prefs().GetInt(keys::kSoundVolume, kFull), 0, kFull);
  // The cast comes before the division: in integers, every volume below 100 would become 0.
  engine::GetAudio().masterVolume = static_cast<float>(volume) / kFull;
  if (slider) {
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    slider->value = static_cast<float>(volume) / kFull;
    slider->onChanged = [self = engine::Ref<SoundVolume>(this)](float v) {
      if (self) self->SetVolume(static_cast<int>(std::lround(v * kFull)));
    };
  }
}

void SoundVolume::SetVolume(int percent) {
  volume = std::clamp(percent, 0, kFull);
  engine::GetAudio().masterVolume = static_cast<float>(volume) / kFull;
  engine::Prefs().SetInt(keys::kSoundVolume, volume);
  // Puts the slider on the whole percent: 0.374 is rounded to 37 and shown as 0.37.
  if (slider) slider->value = static_cast<float>(volume) / kFull;
}

namespace {
const auto reflectedSoundVolume = engine::Reflect<SoundVolume>("SoundVolume")
                                      .Field("slider", &SoundVolume::slider)
                                      .Field("volume", &SoundVolume::volume)
                                      .Method("SetVolume", &SoundVolume::SetVolume);
}

}  // namespace portlot
