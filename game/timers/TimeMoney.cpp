/*
 * Two routines start each other in turn, Income paying and AfterPayment pausing, while OnFrame
 * runs the visible countdown separately.
 */
#include "game/timers/TimeMoney.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/CoinText.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/timers/Countdown.h"

namespace portlot {

void TimeMoney::Obnul() {
  // Only the label's clock moves: the payment's wait runs on, so the coins can then arrive before
  // the label reaches zero.
  _timeLeft() = time();
}

void TimeMoney::OnCreate() {
  time() = kPeriod;
  _timeLeft() = kPeriod;
  StartRoutine(Income());
}

engine::Routine TimeMoney::Income() {
  co_await engine::Wait(kWaitBeforePay);
  wallet::AddCoins(kPayment);
  // AddCoins changes the coins in hand; this writes the new total to the store.
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  StartRoutine(AfterPayment());
}

engine::Routine TimeMoney::AfterPayment() {
  co_await engine::Wait(kWaitAfterPay);
  StartRoutine(Income());
  // Puts the label back in step: the next payment is 180 seconds from here, while the countdown
  // had already restarted itself about a second ago.
  _timeLeft() = kPeriod;
}

void TimeMoney::OnFrame() {
  // Run out, the countdown starts over by itself, shown from the next frame.
  if (_timerOn()) CountDown(_timeLeft(), time(), TextT.Get());
}

namespace {
const auto reflectedTimeMoney = engine::Reflect<TimeMoney>("TimeMoney")
                                    .Static("time", &TimeMoney::time)
                                    .Static("_timeLeft", &TimeMoney::_timeLeft)
                                    .Static("_timerOn", &TimeMoney::_timerOn)
                                    .Field("TextT", &TimeMoney::TextT)
                                    .Method("Obnul", &TimeMoney::ObnulFromControl);
}

}  // namespace portlot
