#pragma once
// The adverts every playing scene holds: the first and second networks' interstitials and the
// rewarded advert with its offer button beside the wallet.
#include "engine/core/Object.h"

namespace portlot::scenes {

// Adds the three advert components and the offer button to the scene's interface object.
void AddAdverts(engine::Object& hud);

}  // namespace portlot::scenes
