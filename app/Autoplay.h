#pragma once
// `portlot --headless --autoplay`: the bot plays the game with no window, as fast as the machine
// allows, until the marathon is over with every prize taken (or for --seconds of game time).
#include <iosfwd>

#include "app/CommandLine.h"

namespace portlot::app {

// Returns the exit code: 0 when the run ended as asked (marathon over, or its time up).
int RunAutoplay(const CommandLine& cl, std::ostream& out);

}  // namespace portlot::app
