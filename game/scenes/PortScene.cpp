// "Port": the main yard. For now it holds the wallet and the banner; the yard fills it.
#include "engine/core/World.h"
#include "game/scenes/Hud.h"

namespace portlot::scenes {
namespace {

void BuildPort(engine::Scene& scene) { BuildHud(scene, "Canvas"); }

const bool registered = (engine::World::RegisterScene("Port", BuildPort), true);

}  // namespace
}  // namespace portlot::scenes
