#include "game/ui/MobAdsRewarded.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/CoinText.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/ui/AdEventLines.h"

namespace portlot {

namespace {
const AdEventLines kRewardedLines{
    "HandleRewardedAdLoaded event received",
    "HandleRewardedAdFailedToLoad event received with message: ",
    "HandleRewardedAdShown event received",
    "HandleRewardedAdDismissed event received",
    "HandleRewardedAdFailedToShow event received with message: ",
};
}  // namespace

MobAdsRewarded::MobAdsRewarded(std::string blockId) : blockId_(std::move(blockId)) {}

MobAdsRewarded::~MobAdsRewarded() {
  if (rewardedAd) rewardedAd->Destroy();
}

void MobAdsRewarded::OnCreate() {
  RequestRewardedAd();
}

void MobAdsRewarded::OnFrame() {
  const bool ready = rewardedAd && rewardedAd->IsLoaded();
  if (Button) Button->SetActive(ready);
  if (Button2) Button2->SetActive(ready);
}

void MobAdsRewarded::RequestRewardedAd() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = engine::SecondAdNetwork().CreateRewarded(blockId_);
  mark_ = std::make_shared<RewardMark>();
  const engine::Ref<MobAdsRewarded> self(this);
  SubscribeEventLines(*rewardedAd, kRewardedLines, [self](const std::string& line) {
    if (self) self->DisplayMessage(line);
  });
  // The handler holds the advert's own mark, so its reward is judged by that advert alone.
  rewardedAd->Rewarded.Subscribe(
      [self, mark = mark_](const engine::ads::SecondReward& reward) { HandleRewarded(self.Get(), *mark, reward); });
  rewardedAd->LoadAd(CreateAdRequest());
  DisplayMessage("Rewarded Ad is requested");
}

void MobAdsRewarded::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    mark_->shown = true;
    rewardedAd->Show();
    return;
  }
  // Nothing ready: the press only asks for a new advert.
  RequestRewardedAd();
}

void MobAdsRewarded::HandleRewarded(MobAdsRewarded* self, RewardMark& mark, const engine::ads::SecondReward& reward) {
  DisplayMessage(fmt::format("HandleRewarded event received: amout = {}, type = {}", reward.amount, reward.type));
  // Each advert pays once, and only one the player was shown can have been watched. A second
  // press that replaced it, or a scene left meanwhile, takes nothing from the player.
  if (mark.paid) {
    DisplayMessage("The reward of an advert already paid for is not paid again");
    return;
  }
  if (!mark.shown) {
    DisplayMessage("The reward of an advert never shown is not paid");
    return;
  }
  mark.paid = true;
  wallet::AddCoins(kReward);
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin());
  // The next offer; once the scene is gone, the next scene's own request at its creation.
  if (self) self->RequestRewardedAd();
}

engine::ads::SecondAdRequest MobAdsRewarded::CreateAdRequest() {
  return engine::SecondAdNetwork().BuildPlainRequest();
}

void MobAdsRewarded::DisplayMessage(const std::string& message) {
  engine::DebugLog(message);
}

namespace {
const auto reflectedMobAdsRewarded = engine::Reflect<MobAdsRewarded>("MobAdsRewarded")
                                         .Field("Button", &MobAdsRewarded::Button)
                                         .Field("Button2", &MobAdsRewarded::Button2)
                                         .Method("RequestRewardedAd", &MobAdsRewarded::RequestRewardedAd)
                                         .Method("ShowRewardedAd", &MobAdsRewarded::ShowRewardedAd);
}
}  // namespace portlot
