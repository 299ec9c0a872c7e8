// The places the terminal sells and travels to: "Desert", "Airport", "Stadium", "Wasteland" and
// "Deck". Each is a yard like the Port (the character with its camera, the lots, the roll table,
// the plate board, the marathon, the terminal, the wallet and the banner) with its own scenery,
// its own lots and the container kinds that make it worth its price, from places.json.
#include <string>

#include "engine/core/World.h"
#include "game/content/Content.h"
#include "game/scenes/Hud.h"
#include "game/scenes/PortPlayer.h"
#include "game/scenes/Terminal.h"
#include "game/scenes/Yard.h"

namespace portlot::scenes {
namespace {

using engine::Object;

constexpr float kLotSpacing = 9.0f;

struct PlaceLook {
  const char* scene;
  const char* scenery;
  YardGround ground;
  bool sea = false;  // the deck stands high over open water
};

const PlaceLook kLooks[] = {
    {"Desert", "scenery:desert", {}},
    {"Airport", "scenery:airport", {}},
    {"Stadium", "scenery:stadium", {{116.0f, 1.0f, 76.0f}, {0.0f, 0.0f, -18.0f}, false}},
    {"Wasteland", "scenery:wasteland", {}},
    {"Deck", "scenery:deck", {{110.0f, 1.0f, 40.0f}, {0.0f, 0.0f, -12.0f}, false}, true},
};

void BuildPlace(engine::Scene& scene, const PlaceLook& look) {
  const content::Content& data = content::Get();
  const content::Place* place = data.FindPlace(look.scene);
  const glm::vec3 colour = place ? place->ground : glm::vec3(0.5f);
  Object& canvas = BuildHud(scene, "Canvas");
  engine::Label& title =
      AddLabel(canvas, "Title", "", engine::UiRect{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {700.0f, 70.0f}}, 52);
  Localize(title, place ? place->nameRu : scene.Name(), place ? place->name : scene.Name());

  AddLook(scene.CreateObject("Ground"), "ground", colour, look.ground.size);
  AddLook(scene.CreateObject("Scenery"), look.scenery, colour, look.ground.size);
  if (look.sea) {
    Object& sea = AddLook(scene.CreateObject("Water"), "water", {0.08f, 0.26f, 0.4f}, {480.0f, 1.0f, 320.0f});
    sea.localPosition = {0.0f, -7.0f, 0.0f};
  }

  Object& player = BuildPortPlayer(scene, look.ground);
  AddYardGame(scene, {-8.0f, 2.0f, look.ground.playerStart.z + 2.0f});
  if (place) {
    const content::PlaceYard& yard = place->yard;
    const int total = yard.coinLots + static_cast<int>(yard.crystalLots.size());
    const float firstX = -kLotSpacing * static_cast<float>(total - 1) / 2.0f;
    AddLots(scene, player, yard.templates, yard.coinLots, yard.crystalLots, {firstX, 0.0f, 0.0f}, kLotSpacing);
  }
  AddTerminal(scene, {8.0f, 0.0f, look.ground.playerStart.z + 2.0f});
}

const bool placesRegistered = [] {
  for (const PlaceLook& look : kLooks)
    engine::World::RegisterScene(look.scene, [&look](engine::Scene& scene) { BuildPlace(scene, look); });
  return true;
}();

}  // namespace
}  // namespace portlot::scenes
