/*
 * Hides its own object once the flag shared by the SimpleTimers is off; nothing here turns it back
 * on.
 */
#include "game/timers/SimpleTimerTip.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "game/timers/SimpleTimer.h"

namespace portlot {

void SimpleTimerTip::OnFrame() {
  if (!SimpleTimer::_timerOn() && GetObject().ActiveSelf()) GetObject().SetActive(false);
}

namespace {
const auto reflectedSimpleTimerTip = engine::Reflect<SimpleTimerTip>("SimpleTimerTip");
}

}  // namespace portlot
