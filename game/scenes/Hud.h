#pragma once
// The parts every playing scene shows: the wallet labels (coins, crystals, keys) and the banner.
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Elements.h"

namespace portlot::scenes {

// A screen label as a child of `parent`.
engine::Label& AddLabel(engine::Object& parent, std::string name, std::string text,
                        const engine::UiRect& rect, float fontSize = 36.0f);

// Creates the root "Canvas"-style HUD object `name` holding the wallet labels and the banner.
engine::Object& BuildHud(engine::Scene& scene, const std::string& name = "Hud");

}  // namespace portlot::scenes
