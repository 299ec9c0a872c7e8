#include "game/ui/MobAdsBackup.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/ui/AdEventLines.h"

namespace portlot {

namespace {
const AdEventLines kBackupLines{
    "HandleInterstitialLoaded event received",
    "HandleInterstitialFailedToLoad event received with message: ",
    "HandleInterstitialShown event received",
    "HandleInterstitialDismissed event received",
    "HandleInterstitialFailedToShow event received with message: ",
};
}  // namespace

MobAdsBackup::MobAdsBackup(std::string blockId) : blockId_(std::move(blockId)) {}

MobAdsBackup::~MobAdsBackup() {
  if (interstitial) interstitial->Destroy();
}

void MobAdsBackup::OnCreate() {
  RequestInterstitial();
  StartRoutine(InfiniteLoop());
}

void MobAdsBackup::OnFrame() {
  if (ShowGoGo()) ShowInterstitial();
}

void MobAdsBackup::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = engine::SecondAdNetwork().CreateInterstitial(blockId_);
  // An event of an advert this component has since replaced still writes its line; the
  // handlers change nothing else, so it can do no harm.
  SubscribeEventLines(*interstitial, kBackupLines, [self = engine::Ref<MobAdsBackup>(this)](const std::string& line) {
    if (self) self->DisplayMessage(line);
  });
  interstitial->LoadAd(CreateAdRequest());
  DisplayMessage("Interstitial is requested");
}

void MobAdsBackup::ShowInterstitial() {
  // Shown whether or not its load has finished: the network puts it on screen once it has
  // loaded, even though the object is replaced right away.
  if (interstitial) interstitial->Show();
  RequestInterstitial();
  ShowGoGo() = false;
}

engine::ads::SecondAdRequest MobAdsBackup::CreateAdRequest() {
  return engine::SecondAdNetwork().BuildPlainRequest();
}

void MobAdsBackup::DisplayMessage(const std::string& message) {
  engine::DebugLog(message);
}

engine::Routine MobAdsBackup::InfiniteLoop() {
  for (;;) {
    co_await engine::Wait(kCycleSeconds);
    engine::DebugLog("Ad");
    RequestInterstitial();
    ShowInterstitial();
  }
}

namespace {
const auto reflectedMobAdsBackup = engine::Reflect<MobAdsBackup>("MobAdsBackup")
                                       .Static("ShowGoGo", &MobAdsBackup::ShowGoGo)
                                       .Method("RequestInterstitial", &MobAdsBackup::RequestInterstitial)
                                       .Method("ShowInterstitial", &MobAdsBackup::ShowInterstitial);
}
}  // namespace portlot
