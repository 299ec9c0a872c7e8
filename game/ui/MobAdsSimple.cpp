#include "game/ui/MobAdsSimple.h"

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "game/ui/MobAdsBackup.h"

namespace portlot {

MobAdsSimple::MobAdsSimple(std::string adUnitId, std::string keyword)
    : _adUnitId(std::move(adUnitId)), keyword_(std::move(keyword)) {}

MobAdsSimple::~MobAdsSimple() {
  if (interstitialAd) interstitialAd->Destroy();
}

void MobAdsSimple::OnCreate() {
  // The first load is asked for before the network is initialised.
  LoadInterstitialAd();
  engine::FirstAdNetwork().Initialize([] {});
}

void MobAdsSimple::OnFrame() {
  if (!ShowGoGo()) return;
  ShowGoGo() = false;
  engine::DebugLog("DWda");
  ShowInterstitial();
}

void MobAdsSimple::LoadInterstitialAd() {
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd = nullptr;
  }
  engine::DebugLog("Loading the interstitial ad.");
  auto& network = engine::FirstAdNetwork();
  const engine::ads::FirstAdRequest request = network.BuildRequest(keyword_);
  network.LoadInterstitial(
      _adUnitId, request,
      [self = engine::Ref<MobAdsSimple>(this)](std::shared_ptr<engine::ads::FirstInterstitialAd> ad,
                                               std::optional<engine::ads::FirstAdError> error) {
        if (!self) {
          // The scene was left while the advert loaded: nobody will show it.
          if (ad) ad->Destroy();
          return;
        }
        if (error || !ad) {
          engine::DebugLog("interstitial ad failed to load an ad with error : " +
                           (error ? error->ToString() : std::string()));
          return;
        }
        self->Loaded(std::move(ad));
      });
}

void MobAdsSimple::Loaded(std::shared_ptr<engine::ads::FirstInterstitialAd> ad) {
  engine::DebugLog("Interstitial ad loaded with response : " + ad->ResponseInfo().value_or(""));
  // Two loads on their way both land here; the later one stays, and the network is told it can
  // forget the one it replaces.
  if (interstitialAd && interstitialAd != ad) interstitialAd->Destroy();
  interstitialAd = std::move(ad);
}

void MobAdsSimple::ShowInterstitial() {
  ShowAd();
}

void MobAdsSimple::ShowAd() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    engine::DebugLog("Showing interstitial ad.");
    interstitialAd->Show();
    return;
  }
  // Nothing to show: the second network shows its advert, and a fresh one is loaded here.
  MobAdsBackup::ShowGoGo() = true;
  LoadInterstitialAd();
}

namespace {
const auto reflectedMobAdsSimple = engine::Reflect<MobAdsSimple>("MobAdsSimple")
                                       .Static("ShowGoGo", &MobAdsSimple::ShowGoGo)
                                       .Method("LoadInterstitialAd", &MobAdsSimple::LoadInterstitialAd)
                                       .Method("ShowAd", &MobAdsSimple::ShowAd)
                                       .Method("ShowInterstitial", &MobAdsSimple::ShowInterstitial);
}
}  // namespace portlot
