#pragma once
// The gate into the driving scene. Its button opens "Port_race" once the marathon's prize 9 has
// been taken (the key "Prize9" exists, whatever it holds) and otherwise shows the error panel
// that tells the player so; the driving scene's exit button brings the player back to the Port.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace portlot {

class Drive : public engine::Component {
 public:
  engine::Ref<engine::Object> Oshibka;  // the error panel: the driving scene is still locked

  static constexpr const char* kRaceScene = "Port_race";
  static constexpr const char* kMainScene = "Port";
  static constexpr int kDrivePrize = 9;  // the marathon prize that opens the driving scene

  void Upravluat();
  void CloseOshibka();
  void Exit();
};

}  // namespace portlot
