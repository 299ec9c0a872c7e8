#pragma once
// The warning strip that tells the player, in the player's language, that progress is not being
// saved and why (full disk, read-only save, another program's lock). It shows while saving
// fails and hides once a save goes through again.
#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class SaveWarning : public engine::Component {
 public:
  engine::Ref<engine::Object> Strip;  // shown while saving fails
  engine::Ref<engine::Label> Text;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace portlot
