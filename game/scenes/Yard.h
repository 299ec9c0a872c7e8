#pragma once
// What every container yard holds, the Port's and each place's alike: the game's services (the
// roll table, the adverts), the plate board, and the row of lots along x with
// the crystal lots at its east end.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "game/content/Content.h"

namespace portlot::scenes {

// The root "Game" with the yard's services, and the plate board "PlateBoard" at `plateBoard`.
engine::Object& AddYardGame(engine::Scene& scene, glm::vec3 plateBoard);

// The lots "Lot1".. (coin, drawing from `templates`) and "LotEx<kind>" (crystal), side by side
// `spacing` metres apart eastward from `first`. The character is moved off a lot that gets a
// container while it stands on it.
void AddLots(engine::Scene& scene, engine::Object& player, const std::vector<content::CoinTemplate>& templates,
             int coinLots, const std::vector<int>& crystalKinds, glm::vec3 first, float spacing);

}  // namespace portlot::scenes
