#pragma once
// The garage's view along its one row of bays. The player moves it with a drag across the
// screen, the keys (A/D, the arrows) or a stick, so every car's plate can be brought in front of
// the camera; the bays' buttons along the bottom of the screen travel with their bays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Elements.h"

namespace portlot::garage {

class GarageView : public engine::Component {
 public:
  float along = 0.0f;     // the camera's place along the row (world x)
  float minAlong = 0.0f;  // how far the view goes either way
  float maxAlong = 0.0f;
  float speed = 12.0f;                               // metres a second with a key or the stick held
  float dragMetres = 0.02f;                          // metres per reference pixel dragged
  std::vector<float> bayAlong;                       // each bay's place along the row
  std::vector<engine::Ref<engine::Button>> Buttons;  // each bay's button, in bay order
  float buttonsPerMetre = 0.0f;                      // reference pixels a metre along the row makes on screen

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Place();
};

}  // namespace portlot::garage
