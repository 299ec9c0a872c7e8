// "Port": the main yard. Coin lots along the quay, the crystal lot at its end, the plate
// generator and the roll table, the character, the wallet and the banner.
#include "engine/core/World.h"
#include "engine/render/MeshLook.h"
#include "game/marathon/Marafon.h"
#include "game/scenes/Content.h"
#include "game/scenes/Hud.h"
#include "game/scenes/PortPlayer.h"
#include "game/scenes/Terminal.h"
#include "game/scenes/Templates.h"
#include "game/ui/MobAdsSimple.h"
#include "game/yard/CarsRandomNumber.h"
#include "game/yard/Plate.h"
#include "game/yard/SpawnLot.h"
#include "game/yard/SpawnLotEx.h"

namespace portlot::scenes {
namespace {

using engine::Object;

constexpr int kCoinLots = 6;
constexpr float kLotSpacing = 9.0f;

void BuildPort(engine::Scene& scene) {
  const content::Content& data = content::Get();
  BuildHud(scene, "Canvas");

  AddLook(scene.CreateObject("Ground"), "ground", {0.42f, 0.44f, 0.46f}, {120.0f, 1.0f, 80.0f});
  Object& water = AddLook(scene.CreateObject("Water"), "water", {0.1f, 0.3f, 0.45f}, {200.0f, 1.0f, 120.0f});
  // The harbour's scenery around the yard: quay wall, cranes, stacked containers (drawn only).
  AddLook(scene.CreateObject("Quay"), "quay", {0.42f, 0.44f, 0.46f}, {120.0f, 1.0f, 80.0f});
  water.localPosition = {0.0f, -1.5f, 70.0f};

  Object& player = BuildPortPlayer(scene);

  Object& game = scene.CreateObject("Game");
  game.Add<CarsRandomNumber>();
  game.Add<Marafon>();
  game.Add<MobAdsSimple>();

  // The plate board by the yard gate shows the latest plate.
  Object& board = scene.CreateObject("PlateBoard");
  board.localPosition = {-8.0f, 2.0f, -16.0f};
  auto& plate = board.Add<Plate>();
  Object& number = board.AddChild("Number");
  plate.TextT = &number.Add<engine::Label3D>();
  Object& regionText = board.AddChild("Region");
  regionText.localPosition = {1.2f, 0.0f, 0.0f};
  plate.TextR = &regionText.Add<engine::Label3D>();

  std::vector<engine::TemplateRef> coinTemplates;
  for (const auto& t : data.coinTemplates) coinTemplates.push_back(CoinContainerTemplate(t));

  auto addLot = [&](const std::string& name, float x) -> Object& {
    Object& lot = scene.CreateObject(name);
    lot.localPosition = {x, 0.0f, 0.0f};
    AddLook(lot, "lot", {0.75f, 0.7f, 0.2f}, {8.0f, 4.0f, 0.02f});
    Object& tp = lot.AddChild("PointTP");
    tp.localPosition = {0.0f, 0.0f, -7.5f};
    AddLotVolume(lot);
    return lot;
  };
  const float firstX = -kLotSpacing * (kCoinLots) / 2.0f;
  for (int i = 0; i < kCoinLots; ++i) {
    Object& lot = addLot("Lot" + std::to_string(i + 1), firstX + kLotSpacing * static_cast<float>(i));
    auto& spawn = lot.Add<SpawnLot>();
    spawn.Containers = coinTemplates;
    spawn.Player = &player;
    spawn.PointTP = lot.Child(0);
  }
  // One crystal lot per crystal kind, at the far end of the quay.
  float x = firstX + kLotSpacing * kCoinLots;
  for (const content::CrystalKind& kind : data.crystalKinds) {
    Object& lot = addLot("LotEx" + std::to_string(kind.contNum), x);
    x += kLotSpacing;
    auto& spawn = lot.Add<SpawnLotEx>();
    spawn.Container = CrystalContainerTemplate(kind);
    spawn.Player = &player;
    spawn.PointTP = lot.Child(0);
  }
  AddTerminal(scene, {8.0f, 0.0f, -16.0f});  // the computer by the yard gate
}

const bool registered = (engine::World::RegisterScene("Port", BuildPort), true);

}  // namespace
}  // namespace portlot::scenes
