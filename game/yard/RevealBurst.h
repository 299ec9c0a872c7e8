#pragma once
// The moment the doors open on a car, told by how good the draw was: the car's tier (its price
// class) lights the doorway in the tier's colour and sounds the tier's call, and a car of the top
// classes gets a ring of sparks rising round it. The camera rises to look over a worker still at
// the doors, so the car is seen. None of it changes which car comes out.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/marathon/PriceClass.h"

namespace portlot {

class RevealBurst : public engine::Component {
 public:
  static constexpr double kLightAfter = 0.45;      // the doors are half open by then
  static constexpr double kLightSeconds = 1.3;     // the rays, from their flash to gone
  static constexpr double kSparksSeconds = 1.8;    // the ring round a top-class car
  static constexpr float kAtTheDoors = 1.5f;       // nearer the spot than this, the worker is there
  static constexpr double kLookOverSeconds = 3.0;  // the camera looks over the worker at the car

  // The light is the revealed car's own, so it goes with the car when it is sold or delivered.
  engine::Ref<engine::Object> Car;     // the car standing in the container
  engine::Ref<engine::Object> Light;   // the rays ("burst"), made for each reveal
  engine::Ref<engine::Object> Sparks;  // the ring ("sparks"), for a car of the top classes
  engine::Ref<engine::Object> Spot;    // where the purchase put the worker, facing the doors
  int tier = -1;                       // of the latest reveal, -1 before one

  // Plays the moment for a car of that tier (0 cheap to 4 legendary).
  void Play(int tierOfCar);

 private:
  engine::Routine Shine(Rarity r);
  engine::Routine Rise(Rarity r);
  int plays_ = 0;  // a new reveal takes over from one still shining
};

}  // namespace portlot
