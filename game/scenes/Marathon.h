#pragma once
// The marathon as every playing scene carries it: the quest track with its menu and prize panels,
// the timed income with its countdown, and the play-time counter.
#include "engine/core/Object.h"

namespace portlot::scenes {

// Adds them to the scene's HUD object `hud`: the marathon's button, its menu "Marafon" with the
// prizes, the income countdown "TimeMoney" and "TimePlayed".
void AddMarathon(engine::Object& hud);

}  // namespace portlot::scenes
