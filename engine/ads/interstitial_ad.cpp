#include "engine/ads/interstitial_ad.h"

#include "engine/ads/ad_service.h"

namespace engine {

InterstitialAd::InterstitialAd(AdService& ads, std::string unitId)
    : state_(std::make_shared<AdLoadState>(ads, std::move(unitId))) {}

void InterstitialAd::Load(const AdRequest&) { LoadAd(state_, "interstitial"); }

void InterstitialAd::Show() {
  if (!state_->loaded || state_->destroyed) return;
  auto state = state_;
  AdService::ShowRequest request;
  request.format = AdFormat::Interstitial;
  request.onClosed = [state](bool) { state->closedEvent.Raise(); };
  request.keepAlive = state;
  if (state_->ads.ShowFullScreen(std::move(request))) state_->loaded = false;
}

void InterstitialAd::Destroy() {
  state_->destroyed = true;
  state_->loaded = false;
}

}  // namespace engine
