// The small place scenes the terminal travels to: "Desert", "Airport", "Stadium", "Wasteland"
// and "Deck". For now each is its ground, its name, the wallet, the banner and the terminal.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/MeshLook.h"
#include "game/scenes/Content.h"
#include "game/scenes/Hud.h"
#include "game/scenes/Terminal.h"
#include "game/state/Language.h"
#include "game/state/SaveKeys.h"

namespace portlot::scenes {
namespace {

void BuildPlace(engine::Scene& scene) {
  const content::Place* place = content::Get().FindPlace(scene.Name());
  const bool ru = InRussian();
  engine::Object& canvas = BuildHud(scene, "Canvas");
  AddLabel(canvas, "Title", place ? place->Name(ru) : scene.Name(),
           engine::UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {700.0f, 70.0f}}, 52);
  auto& ground = scene.CreateObject("Ground").Add<engine::MeshLook>();
  ground.shape = "ground";
  ground.color = place ? place->ground : glm::vec3(0.5f);
  ground.size = {80.0f, 1.0f, 80.0f};
  AddTerminal(scene, {0.0f, 0.0f, 6.0f});

  // The view of the place: standing a few steps from its terminal.
  engine::Object& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.kind = "Camera";
  camera.localPosition = {0.0f, 2.6f, 0.5f};
  camera.LookAt({0.0f, 0.9f, 6.0f});
}

const bool registered = [] {
  for (const char* name : {"Desert", "Airport", "Stadium", "Wasteland", "Deck"})
    engine::World::RegisterScene(name, BuildPlace);
  return true;
}();

}  // namespace
}  // namespace portlot::scenes
