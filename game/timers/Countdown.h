#pragma once
// How the game's countdown labels show the time left: whole minutes and whole seconds, each with
// at least two digits, "02 : 59". Time below zero is first set to zero.
#include <string>

namespace portlot {

std::string CountdownText(float& timeLeft);

}  // namespace portlot
