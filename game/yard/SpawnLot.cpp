/*
 * Draws the lot's next container template and registers the class with the engine's reflection.
 * The reflected names are text, separate from the C++ identifiers, so renaming a member leaves its
 * string unchanged.
 */
#include "game/yard/SpawnLot.h"

#include "engine/core/Reflection.h"

namespace portlot {

// The draw stays in the member number even when no template comes of it. The test against the
// list's size guards a short list: with four entries, a draw of 5 returns nullptr instead of
// reading past the end.
engine::TemplateRef SpawnLot::PickTemplate() {
  number = engine::Rand().Range(0, 6);
  return number >= 0 && number < static_cast<int>(Containers.size()) ? Containers[static_cast<size_t>(number)]
                                                                     : nullptr;
}

namespace {
const auto reflectedSpawnLot = engine::Reflect<SpawnLot>("SpawnLot")
                                   .Field("Containers", &SpawnLot::Containers)
                                   .Field("B", &SpawnLot::B)
                                   .Field("full", &SpawnLot::full)
                                   .Field("number", &SpawnLot::number)
                                   .Field("ContainerID", &SpawnLot::ContainerID)
                                   .Field("OldID", &SpawnLot::OldID)
                                   .Field("Player", &SpawnLot::Player)
                                   .Field("_container", &SpawnLot::_container)
                                   .Field("PointTP", &SpawnLot::PointTP)
                                   .Field("In", &SpawnLot::In)
                                   .Static("ShouldSpawn", &SpawnLot::ShouldSpawn)
                                   .Method("Spawn", &SpawnLot::Spawn);
}

}  // namespace portlot
