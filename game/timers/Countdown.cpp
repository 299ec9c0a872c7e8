/*
 * Formats and steps a countdown held in the caller's own float, so nothing is kept here between
 * frames.
 */
#include "game/timers/Countdown.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"

namespace portlot {

std::string CountdownText(float& timeLeft) {
  if (timeLeft < 0.0f) timeLeft = 0.0f;
  const int minutes = static_cast<int>(std::floor(timeLeft / 60.0f));
  // With 125.7 seconds left, minutes is 2 and the remainder 5.7 floors to 5: "02 : 05".
  const int seconds = static_cast<int>(std::floor(std::fmod(timeLeft, 60.0f)));
  return fmt::format("{:02} : {:02}", minutes, seconds);
}

bool CountDown(float& timeLeft, float period, engine::Label* label) {
  // The frame that reaches zero still returns false, showing "00 : 00"; the restart comes on the
  // next call.
  if (timeLeft > 0.0f) {
    timeLeft -= static_cast<float>(engine::GetTime().deltaTime);
    const std::string text = CountdownText(timeLeft);
    if (label) label->text = text;
    return false;
  }
  timeLeft = period;
  return true;
}

}  // namespace portlot
