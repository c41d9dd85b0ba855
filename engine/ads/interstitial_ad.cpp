/*
 * Loads and shows an interstitial through a shared AdLoadState, whose flags decide whether Show
 * does anything.
 */
#include "engine/ads/interstitial_ad.h"

#include "engine/ads/ad_service.h"

namespace engine {

InterstitialAd::InterstitialAd(AdService& ads, std::string unitId)
    : state_(std::make_shared<AdLoadState>(ads, std::move(unitId))) {}

void InterstitialAd::Load(const AdRequest&) { state_->Load("interstitial"); }

void InterstitialAd::Show() {
  if (!state_->loaded || state_->destroyed) return;
  // When ShowFullScreen returns false, loaded stays set and Show can be called again.
  if (state_->ShowFullScreen(AdFormat::Interstitial)) state_->loaded = false;
}

void InterstitialAd::Destroy() {
  state_->destroyed = true;
  state_->loaded = false;
}

}  // namespace engine
