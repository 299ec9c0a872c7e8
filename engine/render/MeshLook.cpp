/*
 * Static initialization describes MeshLook to the reflection system, naming its shape field.
 */
#include "engine/render/MeshLook.h"

#include "engine/core/Reflection.h"

namespace engine {
namespace {
const auto reflectedMeshLook = Reflect<MeshLook>("MeshLook").Field("shape", &MeshLook::shape);
}
}  // namespace engine
