/*
 * Requests a banner, an interstitial and a rewarded ad at the start, and requests the next
 * full-screen ad whenever one closes. The banner belongs to the controller, while the other two
 * sit in the runtime's class-wide Shared, where the static methods and the ad handlers find them.
 * ShowRewarded also leaves the button and its reward index there, and the rewarded handlers call
 * that button back.
 */
#include "shell/ads_controller.h"

#include "engine/ads/ad_placement_service.h"
#include "engine/ads/ad_service.h"
#include "engine/core/runtime.h"
#include "shell/monetize_button.h"

namespace numbricks {

AdsController::Shared& AdsController::State(engine::Runtime& runtime) { return runtime.ClassWide<Shared>(); }

void AdsController::Start() {
  engine::AdService::Current(runtime()).Initialize([] {});
  engine::AdPlacementService::Current(runtime()).Initialize();
  // The requests do not wait for the initialisation.
  RequestBanner();
  RequestInterstitial(runtime());
  RequestRewarded(runtime());
}

void AdsController::Frame() { engine::AdService::Current(runtime()).Advance(); }

void AdsController::RequestBanner() {
  // The old banner is destroyed before its replacement is made and loaded.
  if (bannerView) bannerView->Destroy();
  const auto size = engine::AdSize::AnchoredAdaptive(runtime().ReferenceResolution().x);
  engine::AdService& ads = engine::AdService::Current(runtime());
  bannerView = std::make_unique<engine::BannerView>(ads, ads.Settings().bannerUnitId, size, engine::AdPosition::Bottom);
  bannerView->Load(engine::AdRequest{});
}

// The ads live as long as the runtime's class-wide state, so their handlers
// may keep the runtime.
void AdsController::RequestInterstitial(engine::Runtime& runtime) {
  Shared& shared = State(runtime);
  if (shared.interstitial) shared.interstitial->Destroy();
  engine::AdService& ads = engine::AdService::Current(runtime);
  shared.interstitial = std::make_shared<engine::InterstitialAd>(ads, ads.Settings().interstitialUnitId);
  // Subscribed before Load, so no event that follows from the loading can be missed.
  shared.interstitial->AdClosed().Subscribe([&runtime] { HandleInterstitialAdClosed(runtime); });
  shared.interstitial->Load(engine::AdRequest{});
}

void AdsController::HandleInterstitialAdClosed(engine::Runtime& runtime) { RequestInterstitial(runtime); }

void AdsController::ShowInterstitial(engine::Runtime& runtime) {
  Shared& shared = State(runtime);
  // With no ad loaded the call does nothing and is not remembered: the ad does not appear later by
  // itself.
  if (shared.interstitial && shared.interstitial->IsLoaded()) shared.interstitial->Show();
}

void AdsController::RequestRewarded(engine::Runtime& runtime) {
  Shared& shared = State(runtime);
  // The previous ad is only dropped: a shown one stays alive until its own
  // closed event has run.
  engine::AdService& ads = engine::AdService::Current(runtime);
  shared.rewardedAd = std::make_shared<engine::RewardedAd>(ads, ads.Settings().rewardedUnitId);
  shared.rewardedAd->UserEarnedReward().Subscribe([&runtime] { HandleUserEarnedReward(runtime); });
  shared.rewardedAd->AdClosed().Subscribe([&runtime] { HandleRewardedAdClosed(runtime); });
  shared.rewardedAd->AdLoaded().Subscribe([&runtime] { HandleRewardedAdLoaded(runtime); });
  shared.rewardedAd->Load(engine::AdRequest{});
}

bool AdsController::isLoadRewarded(engine::Runtime& runtime) {
  const Shared& shared = State(runtime);
  return shared.rewardedAd && shared.rewardedAd->IsLoaded();
}

void AdsController::ShowRewarded(MonetizeButton& monButton, int rewardIndex) {
  engine::Runtime& runtime = monButton.runtime();
  // Leaving here keeps the button and index of the last ad shown, whose events may still come.
  if (!isLoadRewarded(runtime)) return;
  Shared& shared = State(runtime);
  // Set before Show, because the handlers read both when the ad's events arrive.
  shared.currentButton = &monButton;
  shared.currentRewardIndex = rewardIndex;
  shared.rewardedAd->Show();
}

void AdsController::HandleUserEarnedReward(engine::Runtime& runtime) {
  const Shared& shared = State(runtime);
  if (auto* button = shared.currentButton.Get()) button->GetReward(shared.currentRewardIndex);
}

void AdsController::HandleRewardedAdClosed(engine::Runtime& runtime) {
  // The next ad is requested first, so a button that calls isLoadRewarded from GetReward asks
  // about the new ad, not the closed one.
  RequestRewarded(runtime);
  // Closing passes 0; the index given to ShowRewarded is passed only by HandleUserEarnedReward.
  if (auto* button = State(runtime).currentButton.Get()) button->GetReward(0);
}

void AdsController::HandleRewardedAdLoaded(engine::Runtime& runtime) {
  // Before the first ShowRewarded no button is set, so the ad loaded at the start calls nobody.
  if (auto* button = State(runtime).currentButton.Get()) button->GetReward(0);
}

}  // namespace numbricks
