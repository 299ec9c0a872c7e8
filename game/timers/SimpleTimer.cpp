/*
 * Each timer counts its own seconds, but all of them obey one shared flag, which the first to run
 * out clears.
 */
#include "game/timers/SimpleTimer.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/timers/Countdown.h"

namespace portlot {

void SimpleTimer::OnCreate() {
  // Values the two fields held before creation are replaced. The shared flag is left alone, so a
  // timer created after the stop stays still.
  time = kPeriod;
  _timeLeft = kPeriod;
}

// When CountDown reports the restart it has already refilled _timeLeft, yet the label still reads
// "00 : 00".
void SimpleTimer::OnFrame() {
  // The first timer to run out stops them all.
  if (_timerOn() && CountDown(_timeLeft, time, TextT.Get())) _timerOn() = false;
}

void SimpleTimer::Obnul() {
  _timeLeft = time;
}

namespace {
const auto reflectedSimpleTimer = engine::Reflect<SimpleTimer>("SimpleTimer")
                                      .Field("time", &SimpleTimer::time)
                                      .Field("TextT", &SimpleTimer::TextT)
                                      .Field("_timeLeft", &SimpleTimer::_timeLeft)
                                      .Static("_timerOn", &SimpleTimer::_timerOn)
                                      .Method("Obnul", &SimpleTimer::Obnul);
}

}  // namespace portlot
