/*
 * Hands the state's spawn flag to FrameStep in OnFrame, and answers the base class through
 * overrides for the template and the bounds of life and pause.
 */
#pragma once
// A coin lot: picks one of six coin-container templates at random.
#include <vector>

#include "game/state/GameState.h"
#include "game/yard/Container.h"
#include "game/yard/Lot.h"

namespace portlot {

class SpawnLot : public Lot<Container> {
 public:
  std::vector<engine::TemplateRef> Containers;
  int number = 0;
  // Returns a reference into the current GameState, so a write through it changes the state
  // itself.
  static bool& ShouldSpawn() { return GameState::Current().spawnLot.ShouldSpawn; }

  void OnFrame() override { FrameStep(ShouldSpawn()); }

 protected:
  engine::TemplateRef PickTemplate() override;
  int LifeMin() const override { return 30; }
  int LifeMax() const override { return 80; }
  int PauseMin() const override { return 10; }
  int PauseMax() const override { return 30; }
};

}  // namespace portlot
