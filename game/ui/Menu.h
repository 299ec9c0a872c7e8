#pragma once
// The game's menus: the pause panel, the settings panel (graphics quality, language, sound, the
// two outside links) and the money-plus panel. Opening a menu only shows it: the world goes on
// underneath. Escape or the gamepad's Start opens the pause panel when it did not close a panel.
// The graphics quality chosen is kept under "QualityLevel" and put back at the next start.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class Menu : public engine::Component {
 public:
  engine::Ref<engine::Object> Pause;
  engine::Ref<engine::Object> Settings;
  engine::Ref<engine::Dropdown> quality;  // its selected option index is the quality level
  engine::Ref<engine::Object> MoneyPlusMenu;
  // The outside links, from the settings: the game's video channel and its players' chat server.
  std::string YouTubeLink;
  std::string DiscordLink;

  void OnCreate() override;
  void OnFrame() override;

  void OpenPause();
  void ClosePause();
  void OpenSet();
  void CloseSet();
  void OpenPlus();
  void ClosePlus();
  void checkdropdown();
  void YouTube();
  void Discord();
};

}  // namespace portlot
