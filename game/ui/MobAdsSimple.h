#pragma once
// The interstitial advert of the first network, shown when the player buys a container. It keeps
// one loaded advert; a reveal raises `ShowGoGo` and the next frame shows the advert, or, with
// nothing to show, hands the request to the second network and loads a fresh advert.
#include <memory>
#include <string>

#include "engine/ads/FirstNetwork.h"
#include "engine/core/Component.h"
#include "game/state/GameState.h"

namespace portlot {

class MobAdsSimple : public engine::Component {
 public:
  // Raised by every container reveal
  static bool& ShowGoGo() { return GameState::Current().mobAdsSimple.ShowGoGo; }

  MobAdsSimple(std::string adUnitId, std::string keyword);
  ~MobAdsSimple() override;

  void OnCreate() override;
  void OnFrame() override;

  void LoadInterstitialAd();
  void ShowAd();
  void ShowInterstitial();

 private:
  void Loaded(std::shared_ptr<engine::ads::FirstInterstitialAd> ad);

  std::string _adUnitId;
  std::string keyword_;
  std::shared_ptr<engine::ads::FirstInterstitialAd> interstitialAd;
};

}  // namespace portlot
