#pragma once
// The crystal lot: always creates its single crystal-container template, on shorter timers.
#include "game/state/GameState.h"
#include "game/yard/ContainerEx.h"
#include "game/yard/Lot.h"

namespace portlot {

class SpawnLotEx : public Lot<ContainerEx> {
 public:
  engine::TemplateRef Container;
  static bool& ShouldSpawn() { return GameState::Current().spawnLotEx.ShouldSpawn; }

  void OnFrame() override { FrameStep(ShouldSpawn()); }

 protected:
  engine::TemplateRef PickTemplate() override { return Container; }
  int LifeMin() const override { return 10; }
  int LifeMax() const override { return 15; }
  int PauseMin() const override { return 5; }
  int PauseMax() const override { return 10; }
};

}  // namespace portlot
