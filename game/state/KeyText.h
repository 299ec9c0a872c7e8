#pragma once
// The key label. Keys are never spent or stored: the label always shows 100.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class KeyText : public engine::Component {
 public:
  static int& Key() { return GameState::Current().keyText.Key; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Label> label_;
};

}  // namespace portlot
