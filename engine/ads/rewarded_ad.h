#pragma once
// A rewarded ad of the local ad service: loads after the configured delay;
// once shown, the player earns the reward when the countdown reaches its end
// and may close the ad at any time (closing early earns nothing). Each one is
// shown at most once; a new one is made for the next.

#include <memory>
#include <string>

#include "engine/ads/ad_request.h"
#include "engine/ads/ad_load_state.h"
#include "engine/core/event.h"

namespace engine {

class AdService;

class RewardedAd {
 public:
  RewardedAd(AdService& ads, std::string unitId);
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void Load(const AdRequest& request);
  bool IsLoaded() const { return state_->loaded; }
  // Shows the overlay when loaded and no other ad is on screen.
  void Show();

  const std::string& UnitId() const { return state_->unitId; }
  Sink<>& AdLoaded() { return state_->AdLoaded; }
  Sink<>& UserEarnedReward() { return state_->UserEarnedReward; }
  Sink<>& AdClosed() { return state_->AdClosed; }

 private:
  // Shared with the pending load and the shown overlay, so the ad object may
  // be dropped from inside its own events.
  std::shared_ptr<AdLoadState> state_;
};

}  // namespace engine
