#include "engine/ads/rewarded_ad.h"

#include "engine/ads/ad_service.h"

namespace engine {

RewardedAd::RewardedAd(AdService& ads, std::string unitId)
    : state_(std::make_shared<AdLoadState>(ads, std::move(unitId))) {}

void RewardedAd::Load(const AdRequest&) { LoadAd(state_, "rewarded ad"); }

void RewardedAd::Show() {
  if (!state_->loaded) return;
  auto state = state_;
  AdService::ShowRequest request;
  request.format = AdFormat::Rewarded;
  request.onEarned = [state] { state->earnedEvent.Raise(); };
  request.onClosed = [state](bool) { state->closedEvent.Raise(); };
  request.keepAlive = state;
  if (state_->ads.ShowFullScreen(std::move(request))) state_->loaded = false;
}

}  // namespace engine
