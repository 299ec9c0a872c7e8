/*
 * Builds the parts of a yard scene: a "Game" object with its plate board, then a row of lots along
 * x. One running x is carried from the coin lots into the crystal lots, so the second group starts
 * where the first ends. Each lot comes from the same helper and then receives the spawner that
 * tells the two kinds apart.
 */
#include "game/scenes/Yard.h"

#include <string>

#include "engine/ui/Elements.h"
#include "game/scenes/Hud.h"
#include "game/scenes/Templates.h"
#include "game/yard/CarsRandomNumber.h"
#include "game/yard/Plate.h"
#include "game/yard/SpawnLot.h"
#include "game/yard/SpawnLotEx.h"

namespace portlot::scenes {

using engine::Object;

Object& AddYardGame(engine::Scene& scene, glm::vec3 plateBoard) {
  Object& game = scene.CreateObject("Game");
  game.Add<CarsRandomNumber>();

  // The plate board by the yard gate shows the latest plate.
  Object& board = scene.CreateObject("PlateBoard");
  board.localPosition = plateBoard;
  auto& plate = board.Add<Plate>();
  Object& number = board.AddChild("Number");
  plate.TextT = &number.Add<engine::Label3D>();
  Object& regionText = board.AddChild("Region");
  regionText.localPosition = {1.2f, 0.0f, 0.0f};
  plate.TextR = &regionText.Add<engine::Label3D>();
  return game;
}

void AddLots(engine::Scene& scene, Object& player, const std::vector<content::CoinTemplate>& templates, int coinLots,
             const std::vector<int>& crystalKinds, glm::vec3 first, float spacing) {
  std::vector<engine::TemplateRef> coinTemplates;
  for (const auto& t : templates)
    coinTemplates.push_back(CoinContainerTemplate(t));

  auto addLot = [&](const std::string& name, float x) -> Object& {
    Object& lot = scene.CreateObject(name);
    lot.localPosition = {x, first.y, first.z};
    AddLook(lot, "lot", {0.75f, 0.7f, 0.2f}, {8.0f, 4.0f, 0.02f});
    Object& tp = lot.AddChild("PointTP");
    tp.localPosition = {0.0f, 0.0f, -7.5f};
    AddLotVolume(lot);
    return lot;
  };
  // With first.x 0, spacing 10 and three coin lots, those stand at 0, 10 and 20 and the first
  // crystal lot at 30.
  float x = first.x;
  for (int i = 0; i < coinLots; ++i, x += spacing) {
    Object& lot = addLot("Lot" + std::to_string(i + 1), x);
    auto& spawn = lot.Add<SpawnLot>();
    spawn.Containers = coinTemplates;
    spawn.Player = &player;
    // Taken by position: a child added in addLot before PointTP would be used in its place.
    spawn.PointTP = lot.Child(0);
  }
  for (int kind : crystalKinds) {
    const content::CrystalKind* crystal = content::Get().FindCrystalKind(kind);
    // An unknown kind is skipped before x moves on, so it leaves no gap in the row.
    if (!crystal) continue;
    Object& lot = addLot("LotEx" + std::to_string(kind), x);
    x += spacing;
    auto& spawn = lot.Add<SpawnLotEx>();
    spawn.Container = CrystalContainerTemplate(*crystal);
    spawn.Player = &player;
    spawn.PointTP = lot.Child(0);
  }
}

}  // namespace portlot::scenes
