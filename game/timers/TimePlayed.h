#pragma once
// Counts play time for the marathon: every 59 seconds of running time one tick goes on the
// marathon's play-time counter, stored at once. The part of a frame beyond the tick is dropped,
// and a tick in progress is lost when the scene changes.
#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace portlot {

class TimePlayed : public engine::Component {
 public:
  float time = 0.0f;       // what Obnul puts back
  float _timeLeft = 0.0f;  // seconds since the last tick (it counts up)
  static bool& _timerOn() { return GameState::Current().timePlayed._timerOn; }

  static constexpr float kTick = 59.0f;

  void OnCreate() override;
  void OnFrame() override;
  // Starts the current tick over.
  void Obnul();
};

}  // namespace portlot
