#pragma once
// One advert of the house network, whichever network interface the game holds it through: what
// it is, where its load stands and whether it is on screen. Touched on the main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ads/SecondNetwork.h"

namespace engine::ads {

enum class Network { First, Second };

class HouseAdvert : public std::enable_shared_from_this<HouseAdvert> {
 public:
  enum class State {
    New,       // created, not asked to load
    Loading,   // a load is on its way
    Loaded,    // ready to be shown
    Failed,    // the last load found nothing
    OnScreen,  // shown, or waiting its turn behind another advert
    Used,      // shown to its end: it cannot be shown again
  };

  HouseAdvert(Network from, bool isRewarded, std::string adBlock)
      : network(from), rewarded(isRewarded), block(std::move(adBlock)) {}
  virtual ~HouseAdvert() = default;
  HouseAdvert(const HouseAdvert&) = delete;
  HouseAdvert& operator=(const HouseAdvert&) = delete;

  // The events the game subscribed to; the first network's adverts have none.
  virtual SecondAdvert* Events() { return nullptr; }
  virtual SecondRewarded* RewardEvents() { return nullptr; }

  const Network network;
  const bool rewarded;
  const std::string block;  // ad unit or block identifier
  State state = State::New;
  bool destroyed = false;
  bool showWhenLoaded = false;  // shown while still loading: it goes on screen once loaded
  uint64_t load = 0;            // the load whose answer counts; an older answer is dropped
  int creative = 0;             // which house advert it carries
  std::string responseInfo;
};

}  // namespace engine::ads
