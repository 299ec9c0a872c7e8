#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace portlot::app {

// Runs a scene with no window. With a number of seconds it runs that much game time as fast as
// it can (automation); without, it runs in real time until interrupted. Returns the exit code.
int RunHeadless(const CommandLine& cl, std::ostream& out, bool realTime);

// Ctrl-C and SIGTERM from now on set a flag instead of ending the program, so a run can stop
// cleanly between frames; Interrupted() reads it.
void CatchInterrupts();
bool Interrupted();

// The texts a player would see on screen now: every shown label, in scene order.
std::string ScreenText();

}  // namespace portlot::app
