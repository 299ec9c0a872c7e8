#pragma once
// The game's countdown labels: how they count down and how they show the time left, whole
// minutes and whole seconds, each with at least two digits, "02 : 59".
#include <string>

#include "engine/ui/Elements.h"

namespace portlot {

// The label's text for the time left; time below zero is first set to zero.
std::string CountdownText(float& timeLeft);

// One frame of a countdown: while time is left it goes down by the frame time and the label shows
// what remains; once it has run out it starts over at `period`, and the label keeps its text that
// frame. True in the frame it starts over.
bool CountDown(float& timeLeft, float period, engine::Label* label);

}  // namespace portlot
