#pragma once
// A ten-second countdown label. The first one to run out stops every SimpleTimer for the rest of
// the run; their labels keep their last text.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class SimpleTimer : public engine::Component {
 public:
  float time = 10.0f;
  engine::Ref<engine::Label> TextT;
  float _timeLeft = 10.0f;
  static bool& _timerOn() { return GameState::Current().simpleTimer._timerOn; }

  static constexpr float kPeriod = 10.0f;

  void OnCreate() override;
  void OnFrame() override;
  // Refills the countdown; a stopped timer stays stopped.
  void Obnul();
};

}  // namespace portlot
