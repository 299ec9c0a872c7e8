#include "game/ui/MobAdsSimple.h"

#include "engine/core/Reflection.h"

namespace portlot {
namespace {
const auto reg = engine::Reflect<MobAdsSimple>("MobAdsSimple").Static("ShowGoGo", &MobAdsSimple::ShowGoGo);
}
}  // namespace portlot
