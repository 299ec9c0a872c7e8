#pragma once
// The settings' sound slider: the player's volume for every sound of the game, 0 to 100, kept
// under "SoundVolume" (a new game plays at full volume).
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class SoundVolume : public engine::Component {
 public:
  static constexpr int kFull = 100;

  engine::Ref<engine::Slider> slider;  // from 0 to 1
  int volume = kFull;                  // as the game plays it now

  void OnCreate() override;
  // Sets, applies and stores the volume (clamped to 0..100); the slider follows.
  void SetVolume(int percent);
};

}  // namespace portlot
