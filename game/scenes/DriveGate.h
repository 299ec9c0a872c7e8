#pragma once
// The drive gate as the scenes put it on screen: in the Port, the drive button with the error
// panel that says the driving scene is still locked; in the driving scene, the exit button.
#include "engine/core/Scene.h"

namespace portlot::scenes {

// Adds the root "Drive": its gate, the drive button and the (hidden) error panel "Oshibka".
engine::Object& AddDriveGate(engine::Scene& scene);

// Adds the root "Drive" of the driving scene: its own gate with the button back to the Port.
engine::Object& AddDriveExit(engine::Scene& scene);

}  // namespace portlot::scenes
