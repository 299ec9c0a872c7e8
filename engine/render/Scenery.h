#pragma once
// The scenery of the places around their yards, each drawn as one model: "desert", "airport",
// "stadium", "wasteland" and "deck"; and the small props of the driving course. The yard's
// ground is 120 by 80 metres about the origin, its lots in a row along x at z = 0, the player
// coming from -z; every scenery leaves that room free and fills the view beyond it.
#include <string_view>

#include "engine/render/Shapes.h"

namespace engine::render {

// True and `out` filled when `shape` is "scenery:<place>", "gate" or "cone".
bool BuildScenery(std::string_view shape, const Look& look, MeshData& out);

}  // namespace engine::render
