#pragma once
// The advert networks the game talks to, one per interface. Today both are our house network; a
// phone build puts real networks behind the same interfaces with no change to the game, and
// tests put stand-ins there.
#include "engine/ads/FirstNetwork.h"
#include "engine/ads/HouseNetwork.h"
#include "engine/ads/SecondNetwork.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace engine::ads {

class Adverts {
 public:
  explicit Adverts(World& world) : house(world) {}

  FirstNetwork& First() { return first_ ? *first_ : house; }
  SecondNetwork& Second() { return second_ ? *second_ : house; }
  // Other networks in the house network's place (nullptr: the house network again).
  void Use(FirstNetwork* first, SecondNetwork* second) {
    first_ = first;
    second_ = second;
  }

  // Between frames, on the main thread.
  void Pump(double now) { house.Pump(now); }
  void Restart() { house.Reset(); }
  // The advert on screen, drawn above everything; null when there is none.
  Scene* Overlay() const { return house.Overlay(); }

  HouseNetwork house;

 private:
  FirstNetwork* first_ = nullptr;
  SecondNetwork* second_ = nullptr;
};

}  // namespace engine::ads
