#include "shell/ads_controller.h"

#include "engine/ads/ad_placement_service.h"
#include "engine/ads/ad_service.h"
#include "engine/core/runtime.h"
#include "shell/monetize_button.h"

namespace numbricks {

AdsController::Shared& AdsController::State() { return engine::Runtime::Current().ClassWide<Shared>(); }

void AdsController::Start() {
  engine::AdService::Current().Initialize([] {});
  engine::AdPlacementService::Current().Initialize();
  // The requests do not wait for the initialisation.
  RequestBanner();
  RequestInterstitial();
  RequestRewarded();
}

void AdsController::Frame() { engine::AdService::Current().Advance(); }

void AdsController::RequestBanner() {
  if (bannerView) bannerView->Destroy();
  const auto size = engine::AdSize::AnchoredAdaptive(runtime().ReferenceResolution().x);
  bannerView = std::make_unique<engine::BannerView>(engine::AdService::Current().Settings().bannerUnitId, size,
                                                    engine::AdPosition::Bottom);
  bannerView->Load(engine::AdRequest{});
}

void AdsController::RequestInterstitial() {
  Shared& shared = State();
  if (shared.interstitial) shared.interstitial->Destroy();
  shared.interstitial =
      std::make_shared<engine::InterstitialAd>(engine::AdService::Current().Settings().interstitialUnitId);
  shared.interstitial->OnAdClosed().Subscribe(&AdsController::HandleInterstitialAdClosed);
  shared.interstitial->Load(engine::AdRequest{});
}

void AdsController::HandleInterstitialAdClosed() { RequestInterstitial(); }

void AdsController::ShowInterstitial() {
  Shared& shared = State();
  if (shared.interstitial && shared.interstitial->IsLoaded()) shared.interstitial->Show();
}

void AdsController::RequestRewarded() {
  Shared& shared = State();
  // The previous ad is only dropped: a shown one stays alive until its own
  // closed event has run.
  shared.rewardedAd = std::make_shared<engine::RewardedAd>(engine::AdService::Current().Settings().rewardedUnitId);
  shared.rewardedAd->OnUserEarnedReward().Subscribe(&AdsController::HandleUserEarnedReward);
  shared.rewardedAd->OnAdClosed().Subscribe(&AdsController::HandleRewardedAdClosed);
  shared.rewardedAd->OnAdLoaded().Subscribe(&AdsController::HandleRewardedAdLoaded);
  shared.rewardedAd->Load(engine::AdRequest{});
}

bool AdsController::isLoadRewarded() {
  const Shared& shared = State();
  return shared.rewardedAd && shared.rewardedAd->IsLoaded();
}

void AdsController::ShowRewarded(MonetizeButton& monButton, int rewardIndex) {
  if (!isLoadRewarded()) return;
  Shared& shared = State();
  shared.currentButton = &monButton;
  shared.currentRewardIndex = rewardIndex;
  shared.rewardedAd->Show();
}

void AdsController::HandleUserEarnedReward() {
  if (auto* button = State().currentButton.Get()) button->GetReward(State().currentRewardIndex);
}

void AdsController::HandleRewardedAdClosed() {
  RequestRewarded();
  if (auto* button = State().currentButton.Get()) button->GetReward(0);
}

void AdsController::HandleRewardedAdLoaded() {
  if (auto* button = State().currentButton.Get()) button->GetReward(0);
}

}  // namespace numbricks
