#pragma once
// The settings' scene resolution row: "Automatic" (the 3D scene's resolution follows the frame
// rate, so the game holds the display's rate on any screen) or a fixed share of the screen's
// resolution; beside it, the scale the scene is drawn at now. The interface is always sharp.
// The choice is kept under "SceneScale": 0 for automatic (a new game), else the percent.
#include <array>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot {

class SceneResolution : public engine::Component {
 public:
  static constexpr int kAutomatic = 0;
  // The dropdown's options, in order: automatic, then the fixed scales in percent.
  static constexpr std::array<int, 5> kOptions{kAutomatic, 100, 85, 70, 50};

  engine::Ref<engine::Dropdown> choice;
  engine::Ref<engine::Label> now;  // "62 %": the scale of the frame drawn last
  int percent = kAutomatic;        // the player's choice, as stored

  void OnCreate() override;
  void OnFrame() override;
  // Applies and stores the option at `index` (out of range: nothing changes).
  void Choose(int index);
  // The option a stored value stands for: 0 and below automatic, any other value the nearest
  // fixed scale (a value written by hand or by an older game still means something sensible).
  static int OptionOf(int storedPercent);
};

}  // namespace portlot
