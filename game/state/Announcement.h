#pragma once
// The announcement banner. Any part of the game posts a message into the single pending slot
// `takeText`; the banner shows it on its next frame for five seconds. A newer message replaces
// one not yet shown. No message (an empty slot) is not the same as the empty message, which is
// shown as an empty banner.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"
#include "game/state/GameState.h"

namespace portlot {

class Announcement : public engine::Component {
 public:
  static std::optional<std::string>& takeText() { return GameState::Current().announcement.takeText; }
  static void Post(std::string message) { takeText() = std::move(message); }

  engine::Ref<engine::Object> AnnouncementMenu;  // the banner panel
  engine::Ref<engine::Label> AnnouncementText;   // the message on it

  static constexpr double kShowSeconds = 5.0;

  void OnCreate() override;
  void OnFrame() override;
  void Show();

 private:
  engine::Routine Hide();
};

}  // namespace portlot
