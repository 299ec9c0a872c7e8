#include "game/state/FreeSlots.h"

#include "engine/core/Reflection.h"

namespace portlot {
namespace {
const auto reg = engine::Reflect<FreeSlots>("FreeSlots").Static("FreeSlot", &FreeSlots::FreeSlot);
}
}  // namespace portlot
