#pragma once
// The second advert network, as the game uses it: interstitial and rewarded advert objects for a
// block identifier, loaded with a plain request, asked whether they are loaded, shown and
// destroyed, each with its events (nine for an interstitial, ten for a rewarded advert). Events
// are raised on the main thread, between frames, in the order the network reports them.
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/Event.h"

namespace engine::ads {

struct SecondAdRequest {};

// What the network says the player earned by watching a rewarded advert.
struct SecondReward {
  int amount = 0;
  std::string type;
};

class SecondAdvert {
 public:
  virtual ~SecondAdvert() = default;

  Event<> Loaded;
  Event<std::string> FailedToLoad;  // the network's message
  Event<> ReturnedToApplication;
  Event<> LeftApplication;
  Event<> Clicked;
  Event<> Shown;
  Event<> Dismissed;
  Event<std::optional<std::string>> Impression;  // the impression's raw data, if any
  Event<std::string> FailedToShow;               // the network's message

  virtual void LoadAd(const SecondAdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // The game is done with the object: no further load of it, and it is not shown again.
  virtual void Destroy() = 0;
};

class SecondInterstitial : public SecondAdvert {};

class SecondRewarded : public SecondAdvert {
 public:
  Event<SecondReward> Rewarded;
};

class SecondNetwork {
 public:
  virtual ~SecondNetwork() = default;
  virtual std::shared_ptr<SecondInterstitial> CreateInterstitial(const std::string& blockId) = 0;
  virtual std::shared_ptr<SecondRewarded> CreateRewarded(const std::string& blockId) = 0;
  virtual SecondAdRequest BuildPlainRequest() = 0;
};

}  // namespace engine::ads
