#pragma once
// The crystal label and the crystal balance `Diamonds`.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class DiamondsText : public engine::Component {
 public:
  // The crystal balance, stored under "Diamonds"
  static int& Diamonds() { return GameState::Current().diamondsText.Diamonds; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Label> label_;
};

}  // namespace portlot
