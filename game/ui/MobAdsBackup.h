#pragma once
// The interstitial advert of the second network. It shows its advert when the first network had
// nothing to show (`ShowGoGo`, raised by MobAdsSimple), and on its own shows one every 100
// seconds. Each show is followed by a fresh request.
#include <memory>
#include <string>

#include "engine/ads/SecondNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/state/GameState.h"

namespace portlot {

class MobAdsBackup : public engine::Component {
 public:
  // Raised only by MobAdsSimple
  static bool& ShowGoGo() { return GameState::Current().mobAdsBackup.ShowGoGo; }
  static constexpr double kCycleSeconds = 100.0;

  explicit MobAdsBackup(std::string blockId);
  ~MobAdsBackup() override;

  void OnCreate() override;
  void OnFrame() override;

  void RequestInterstitial();
  void ShowInterstitial();
  engine::ads::SecondAdRequest CreateAdRequest();
  void DisplayMessage(const std::string& message);

  std::shared_ptr<engine::ads::SecondInterstitial> interstitial;

 private:
  engine::Routine InfiniteLoop();
  std::string blockId_;
};

}  // namespace portlot
