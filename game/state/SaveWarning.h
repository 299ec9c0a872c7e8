#pragma once
// The warning strip that tells the player, in the player's language, that progress is not being
// saved and why (full disk, read-only save, another program's lock). It shows while saving
// fails and hides once a save goes through again. When the save was deleted during play and the
// game wrote it again from memory, the strip says so for a few seconds; so it does when the
// browser refuses to keep the game's storage for good.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class SaveWarning : public engine::Component {
 public:
  engine::Ref<engine::Object> Strip;  // shown while saving fails
  engine::Ref<engine::Label> Text;
  double writtenAnewSeconds = 6.0;  // how long the "written again" notice stays

  void OnCreate() override;
  void OnFrame() override;

 private:
  uint32_t seenWrittenAnew_ = 0;  // the store's count when this strip last looked
  bool seenMayBeCleared_ = false;
  double noticeUntil_ = -1.0;  // game time until which the notice shows
  const char* notice_ = nullptr;
};

}  // namespace portlot
