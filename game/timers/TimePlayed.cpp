/*
 * Adds up frame time while the shared flag is on and raises the marathon's counter at each full
 * tick.
 */
#include "game/timers/TimePlayed.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/marathon/Marafon.h"
#include "game/state/SaveKeys.h"

namespace portlot {

void TimePlayed::OnCreate() {
  time = 0.0f;
  _timeLeft = 0.0f;
}

void TimePlayed::OnFrame() {
  if (_timerOn()) _timeLeft += static_cast<float>(engine::GetTime().deltaTime);
  if (_timeLeft >= kTick) {
    // Back to zero, not down by kTick: at 59.02 the extra 0.02 is not carried over.
    _timeLeft = 0.0f;
    Marafon::Raise(Marafon::TimePlayed(), keys::kMarafonTimePlayed);
  }
}

void TimePlayed::Obnul() {
  // OnCreate leaves time at zero; a value of 9 set later would make the next tick come after 50
  // seconds.
  _timeLeft = time;
}

namespace {
const auto reflectedTimePlayed = engine::Reflect<TimePlayed>("TimePlayed")
                                     .Field("time", &TimePlayed::time)
                                     .Field("_timeLeft", &TimePlayed::_timeLeft)
                                     .Static("_timerOn", &TimePlayed::_timerOn)
                                     .Method("Obnul", &TimePlayed::Obnul);
}

}  // namespace portlot
