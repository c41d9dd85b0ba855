/*
 * Passes loading and showing on to the shared load state, and marks the ad used only when
 * ShowFullScreen reports success, so a refused show keeps it loaded.
 */
#include "engine/ads/rewarded_ad.h"

#include "engine/ads/ad_service.h"

namespace engine {

RewardedAd::RewardedAd(AdService& ads, std::string unitId)
    : state_(std::make_shared<AdLoadState>(ads, std::move(unitId))) {}

void RewardedAd::Load(const AdRequest&) { state_->Load("rewarded ad"); }

void RewardedAd::Show() {
  if (!state_->loaded) return;
  if (state_->ShowFullScreen(AdFormat::Rewarded)) state_->loaded = false;
}

}  // namespace engine
