/*
 * Describes Camera to the reflection system, exposing only its field of view.
 */
#include "engine/render/Camera.h"

#include "engine/core/Reflection.h"

namespace engine {
namespace {
const auto reflectedCamera = Reflect<Camera>("Camera").Field("fieldOfView", &Camera::fieldOfView);
}
}  // namespace engine
