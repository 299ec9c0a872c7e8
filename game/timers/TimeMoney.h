#pragma once
// Timed income: while it is in the scene, the player receives 200,000 coins every 181 seconds
// (a wait of 180 seconds, the payment, a wait of one second), stored at once, and a label counts
// down to the next payment. The countdown and the payments keep separate clocks; leaving the
// scene loses the wait in progress, and the next scene starts a full wait again.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class TimeMoney : public engine::Component {
 public:
  // The countdown's full period
  static float& time() { return GameState::Current().timeMoney.time; }
  // Seconds left on the shown countdown
  static float& _timeLeft() { return GameState::Current().timeMoney._timeLeft; }
  static bool& _timerOn() { return GameState::Current().timeMoney._timerOn; }

  static constexpr float kPeriod = 180.0f;
  static constexpr double kWaitBeforePay = 180.0;
  static constexpr double kWaitAfterPay = 1.0;
  static constexpr int kPayment = 200'000;

  engine::Ref<engine::Label> TextT;  // the countdown label

  // Starts the shown countdown over (class-wide: no instance needed); a scene control reaches
  // it through any instance, registered as "Obnul".
  static void Obnul();
  void ObnulFromControl() { Obnul(); }

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Routine Income();
  engine::Routine AfterPayment();
};

}  // namespace portlot
