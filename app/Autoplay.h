#pragma once
// `portlot --headless --autoplay`: the bot plays the game with no window, as fast as the machine
// allows, until the marathon is over with every prize taken (or for --seconds of game time).
#include <iosfwd>
#include <optional>

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace portlot::app {

struct AutoplayRun {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  bool marathonOver = false;  // level 10 with every prize taken
  long peakKb = 0;            // the process's peak resident memory at the end
  long firstHourPeakKb = 0;   // and after the first hour of game time (0: the run was shorter)
};

// Plays the engine's current scene with the bot until the marathon is over or `seconds` of game
// time have passed, writing a progress line every game hour to `progress` when given.
AutoplayRun PlayWithBot(engine::Engine& engine, std::optional<double> seconds, std::ostream* progress);

// Returns the exit code: 0 when the run ended as asked (marathon over, or its time up).
int RunAutoplay(const CommandLine& cl, std::ostream& out);

}  // namespace portlot::app
