/*
 * Registers Quantity and its static Int with the engine's reflection during static initialisation.
 */
#include "game/state/Quantity.h"

#include "engine/core/Reflection.h"

namespace portlot {
namespace {
const auto reflectedQuantity = engine::Reflect<Quantity>("Quantity").Static("Int", &Quantity::Int);
}
}  // namespace portlot
