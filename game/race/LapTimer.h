#pragma once
// The driving scene's lap timer. The course is a ring of gates; gate 0 is the start and finish
// line. Driving through gate 0 starts the clock, the other gates must follow in order, and the
// next pass through gate 0 ends the lap and starts the next one. The best lap is kept in the
// store, so it stands across runs. Time is counted in physics steps, so a lap takes the same
// time at any frame rate.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Elements.h"

namespace portlot {

class LapTimer : public engine::Component {
 public:
  engine::Ref<engine::Object> car;
  std::vector<engine::Ref<engine::Object>> Gates;
  float gateRadius = 1.0f;  // how near a gate's centre the car must pass, in metres
  engine::Ref<engine::Label> LapText;
  engine::Ref<engine::Label> BestText;
  std::string lapCaption;   // "Lap"
  std::string bestCaption;  // "Best"
  // The same in Russian: the captions follow the player's language like every fixed text.
  std::string lapCaptionRu;
  std::string bestCaptionRu;

  int nextGate = 0;      // the gate to drive through next
  bool running = false;  // a lap is being timed
  float lapTime = 0.0f;  // seconds into the lap being timed
  int laps = 0;          // laps finished in this scene
  int lastLap = 0;       // milliseconds of the last lap finished, 0 before the first
  int bestLap = 0;       // milliseconds of the best lap ever, 0 when none was driven

  // "1:05.30": minutes, seconds and hundredths.
  static std::string Format(int milliseconds);

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void FinishLap();
};

}  // namespace portlot
