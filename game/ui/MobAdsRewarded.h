#pragma once
// The rewarded advert of the second network: the player watches it for 500,000 coins. One advert
// is kept requested; its two offer buttons show only while it is ready, a press plays it, and
// the reward goes straight into the wallet and the store. Each advert the player was shown pays
// its reward exactly once when the network reports it, whichever advert is on offer by then and
// even when the scene that showed it is gone (the wallet and the store outlive the scene).
#include <memory>
#include <string>

#include "engine/ads/SecondNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace portlot {

class MobAdsRewarded : public engine::Component {
 public:
  // What one watched advert pays, whatever the network reports.
  static constexpr int kReward = 500'000;

  explicit MobAdsRewarded(std::string blockId);
  ~MobAdsRewarded() override;

  engine::Ref<engine::Object> Button;   // beside the wallet
  engine::Ref<engine::Object> Button2;  // on the money-plus panel

  void OnCreate() override;
  void OnFrame() override;

  void RequestRewardedAd();
  void ShowRewardedAd();
  engine::ads::SecondAdRequest CreateAdRequest();
  static void DisplayMessage(const std::string& message);

  std::shared_ptr<engine::ads::SecondRewarded> rewardedAd;

 private:
  // One advert's paid mark: whether the player was shown it, and whether its reward was paid.
  struct RewardMark {
    bool shown = false;
    bool paid = false;
  };
  // Pays `mark`'s advert once; `self` (null once the scene is gone) then requests the next one.
  static void HandleRewarded(MobAdsRewarded* self, RewardMark& mark, const engine::ads::SecondReward& reward);
  std::string blockId_;
  std::shared_ptr<RewardMark> mark_;  // the mark of `rewardedAd`
};

}  // namespace portlot
