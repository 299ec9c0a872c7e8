#pragma once
// Templates built from content: every car model, and the coin and crystal containers with their
// menus, labels, buttons and door animation.
#include "engine/core/World.h"
#include "game/content/Content.h"

namespace portlot::scenes {

// A car model: its body for the renderer and a child "Plane" holding the plate labels
// "Number" and "Region". One template per model number, shared.
engine::TemplateRef CarTemplate(int model);

// A coin container of a template and its kind; its buy button carries the kind's price.
engine::TemplateRef CoinContainerTemplate(const content::CoinTemplate& look);
// A crystal container of a kind.
engine::TemplateRef CrystalContainerTemplate(const content::CrystalKind& kind);

// The lot's pad and the trigger volume over it that tells the lot the character stands on it.
void AddLotVolume(engine::Object& lot);

}  // namespace portlot::scenes
