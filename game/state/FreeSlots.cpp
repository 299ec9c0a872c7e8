/*
 * Registers the free slot count with reflection under the name "FreeSlot".
 */
#include "game/state/FreeSlots.h"

#include "engine/core/Reflection.h"

namespace portlot {
namespace {
const auto reflectedFreeSlots = engine::Reflect<FreeSlots>("FreeSlots").Static("FreeSlot", &FreeSlots::FreeSlot);
}
}  // namespace portlot
