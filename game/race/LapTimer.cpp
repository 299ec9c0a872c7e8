/*
 * Physics steps advance the clock and test the car against one gate, the next one due; a hit moves
 * nextGate on, and at gate 0 a running lap goes to FinishLap. Drawn frames turn the current state
 * into label texts and do no timing. The best lap is read at creation and written back when
 * beaten.
 */
#include "game/race/LapTimer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/SaveKeys.h"
#include "game/ui/TextLanguage.h"

namespace portlot {

std::string LapTimer::Format(int milliseconds) {
  // The divisions cut off and do not round: 65309 gives 1:05.30. A negative time shows as 0:00.00.
  const int ms = std::max(milliseconds, 0);
  return fmt::format("{}:{:02}.{:02}", ms / 60000, ms / 1000 % 60, ms / 10 % 100);
}

void LapTimer::OnCreate() {
  bestLap = std::max(0, engine::Prefs().GetInt(keys::kRaceBestLap, 0));
  OnFrame();
}

void LapTimer::OnPhysicsStep() {
  if (!car || Gates.size() < 2) return;
  // Counted before the gate test, so the step that reaches the line belongs to the lap it ends.
  if (running) lapTime += static_cast<float>(engine::Time::kFixedStep);
  if (nextGate < 0 || static_cast<size_t>(nextGate) >= Gates.size()) nextGate = 0;
  const engine::Object* gate = Gates[static_cast<size_t>(nextGate)].Get();
  if (!gate) return;
  glm::vec3 gap = car->Position() - gate->Position();
  // Height is ignored: the gate acts as an upright cylinder of gateRadius.
  gap.y = 0.0f;
  if (glm::dot(gap, gap) > gateRadius * gateRadius) return;
  if (nextGate == 0) {
    if (running) FinishLap();
    running = true;
    lapTime = 0.0f;
  }
  // Moving on at once keeps a car still inside this gate from counting it again on the next step.
  // With 4 gates, 3 is followed by 0.
  nextGate = (nextGate + 1) % static_cast<int>(Gates.size());
}

void LapTimer::FinishLap() {
  lastLap = static_cast<int>(std::lround(lapTime * 1000.0f));
  ++laps;
  if (bestLap == 0 || lastLap < bestLap) {
    bestLap = lastLap;
    engine::Prefs().SetInt(keys::kRaceBestLap, bestLap);
  }
}

void LapTimer::OnFrame() {
  const std::string language = engine::Prefs().GetString(keys::kLanguage);
  const std::string* lap = TextForLanguage(language, lapCaptionRu, lapCaption);
  const std::string* best = TextForLanguage(language, bestCaptionRu, bestCaption);
  if (LapText && lap)
    LapText->text = *lap + " " + (running ? Format(static_cast<int>(lapTime * 1000.0f)) : std::string("-:--.--"));
  if (BestText && best) BestText->text = *best + " " + (bestLap > 0 ? Format(bestLap) : std::string("-:--.--"));
}

namespace {
const auto reflectedLapTimer = engine::Reflect<LapTimer>("LapTimer")
                                   .Field("car", &LapTimer::car)
                                   .Field("Gates", &LapTimer::Gates)
                                   .Field("gateRadius", &LapTimer::gateRadius)
                                   .Field("nextGate", &LapTimer::nextGate)
                                   .Field("running", &LapTimer::running)
                                   .Field("lapTime", &LapTimer::lapTime)
                                   .Field("laps", &LapTimer::laps)
                                   .Field("lastLap", &LapTimer::lastLap)
                                   .Field("bestLap", &LapTimer::bestLap);
}

}  // namespace portlot
