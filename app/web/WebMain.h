#pragma once
// The browser build's game: starts the game in the page's canvas and hands its frames to the
// browser's animation frame; returns at once (the game lives for the page's life).
#include <iosfwd>

#include "app/CommandLine.h"

namespace portlot::app {

int RunWebPage(const CommandLine& cl, std::ostream& out);

}  // namespace portlot::app
