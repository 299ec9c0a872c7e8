/*
 * Switches off the object's MeshLook once, at creation; an object without one is left as it is.
 */
#include "game/player/DisableRenderer.h"

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/render/MeshLook.h"

namespace portlot {

void DisableRenderer::OnCreate() {
  if (auto* look = GetObject().Get<engine::MeshLook>()) look->enabled = false;
}

namespace {
const auto reflectedDisableRenderer = engine::Reflect<DisableRenderer>("DisableRenderer");
}

}  // namespace portlot
