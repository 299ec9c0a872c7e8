#pragma once
// Car icons that a class-wide table of icon indices hides when the component is created. Nothing
// in the game fills the table yet, so the icons keep the visibility the scene gives them.
#include <vector>

#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace portlot::garage {

class SaveCars : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> CarsIcons;
  // Indices into CarsIcons
  static std::vector<int>& SaveCount() { return GameState::Current().saveCars.SaveCount; }

  static constexpr int kIcons = 22;

  void OnCreate() override;
};

}  // namespace portlot::garage
