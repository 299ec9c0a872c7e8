/*
 * Registers the crystal lot with the engine's reflection: its fields, its ShouldSpawn accessor and
 * Spawn, under the names given as strings.
 */
#include "game/yard/SpawnLotEx.h"

#include "engine/core/Reflection.h"

namespace portlot {
namespace {
// The constant is there for its initializer, which registers the class during static
// initialization. ShouldSpawn is handed over as a function, since it finds its flag through the
// current GameState and has no variable of its own.
const auto reflectedSpawnLotEx = engine::Reflect<SpawnLotEx>("SpawnLotEx")
                                     .Field("Container", &SpawnLotEx::Container)
                                     .Field("B", &SpawnLotEx::B)
                                     .Field("full", &SpawnLotEx::full)
                                     .Field("ContainerID", &SpawnLotEx::ContainerID)
                                     .Field("OldID", &SpawnLotEx::OldID)
                                     .Field("Player", &SpawnLotEx::Player)
                                     .Field("_container", &SpawnLotEx::_container)
                                     .Field("PointTP", &SpawnLotEx::PointTP)
                                     .Field("In", &SpawnLotEx::In)
                                     .Static("ShouldSpawn", &SpawnLotEx::ShouldSpawn)
                                     .Method("Spawn", &SpawnLotEx::Spawn);
}
}  // namespace portlot
