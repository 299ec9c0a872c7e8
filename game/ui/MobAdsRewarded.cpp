#include "game/ui/MobAdsRewarded.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "game/state/CoinText.h"
#include "game/state/Money.h"
#include "game/state/SaveKeys.h"
#include "game/ui/AdEventLines.h"

namespace portlot {

namespace {
const AdEventLines kLines{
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

void MobAdsRewarded::OnCreate() { RequestRewardedAd(); }

void MobAdsRewarded::OnFrame() {
  const bool ready = rewardedAd && rewardedAd->IsLoaded();
  if (Button) Button->SetActive(ready);
  if (Button2) Button2->SetActive(ready);
}

void MobAdsRewarded::RequestRewardedAd() {
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = engine::SecondAdNetwork().CreateRewarded(blockId_);
  const engine::Ref<MobAdsRewarded> self(this);
  SubscribeEventLines(*rewardedAd, kLines, [self](const std::string& line) {
    if (self) self->DisplayMessage(line);
  });
  rewardedAd->Rewarded.Subscribe([self, from = rewardedAd.get()](const engine::ads::SecondReward& reward) {
    if (self) self->HandleRewarded(from, reward);
  });
  rewardedAd->LoadAd(CreateAdRequest());
  DisplayMessage("Rewarded Ad is requested");
}

void MobAdsRewarded::ShowRewardedAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  // Nothing ready: the press only asks for a new advert.
  RequestRewardedAd();
}

void MobAdsRewarded::HandleRewarded(const engine::ads::SecondRewarded* from, const engine::ads::SecondReward& reward) {
  DisplayMessage(fmt::format("HandleRewarded event received: amout = {}, type = {}", reward.amount, reward.type));
  // A reward reported for an advert that was already paid for and replaced (or replaced before
  // it ended) pays nothing: each advert pays once.
  if (from != rewardedAd.get()) {
    DisplayMessage("The reward of a replaced advert is not paid");
    return;
  }
  wallet::AddCoins(kReward);
  engine::Prefs().SetInt(keys::kCoins, CoinText::Coin);
  RequestRewardedAd();
}

engine::ads::SecondAdRequest MobAdsRewarded::CreateAdRequest() { return engine::SecondAdNetwork().BuildPlainRequest(); }

void MobAdsRewarded::DisplayMessage(const std::string& message) { engine::DebugLog(message); }

namespace {
const auto reg = engine::Reflect<MobAdsRewarded>("MobAdsRewarded")
                     .Field("Button", &MobAdsRewarded::Button)
                     .Field("Button2", &MobAdsRewarded::Button2)
                     .Method("RequestRewardedAd", &MobAdsRewarded::RequestRewardedAd)
                     .Method("ShowRewardedAd", &MobAdsRewarded::ShowRewardedAd);
}
}  // namespace portlot
