#pragma once
// The first advert network, as the game uses it: initialise, build a request carrying a keyword,
// load an interstitial for an ad unit (the callback receives the advert or an error), and on the
// advert: can it be shown now, show, destroy, its response information. Every callback reaches
// the game on the main thread, between frames.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::ads {

struct FirstAdRequest {
  std::string keyword;  // targeting text the network matches adverts against
};

struct FirstAdError {
  std::string message;
  const std::string& ToString() const { return message; }
};

class FirstInterstitialAd {
 public:
  virtual ~FirstInterstitialAd() = default;
  // True only for a loaded advert that has not been shown yet.
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  // The advert will not be shown by the game again; the network lets go of it.
  virtual void Destroy() = 0;
  // What the network says about the advert it served; none when it says nothing.
  virtual std::optional<std::string> ResponseInfo() const = 0;
};

// Called once per load with the advert, or with an error (either may be missing).
using FirstLoadCallback =
    std::function<void(std::shared_ptr<FirstInterstitialAd> ad, std::optional<FirstAdError> error)>;

class FirstNetwork {
 public:
  virtual ~FirstNetwork() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual FirstAdRequest BuildRequest(const std::string& keyword) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const FirstAdRequest& request,
                                FirstLoadCallback callback) = 0;
};

}  // namespace engine::ads
