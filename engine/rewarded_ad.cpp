/*
 * Takes a rewarded ad from loading to showing through AdService, keeping its progress and events
 * in one shared State that the callbacks use too.
 */
#include "engine/rewarded_ad.h"

#include "engine/ad_service.h"

namespace engine {

RewardedAd::RewardedAd(std::string unitId) : state_(std::make_shared<State>()) {
  state_->unitId = std::move(unitId);
}

void RewardedAd::Load(const AdRequest&) {
  State& state = *state_;
  // A call while loading or already loaded does nothing, so loads never pile up.
  if (state.loading || state.loaded) return;
  state.loading = true;
  AdService::Current().ScheduleLoad(state.unitId, "rewarded ad", state_, [weak = std::weak_ptr<State>(state_)] {
    // Held for the raise: a handler may drop the ad object.
    auto held = weak.lock();
    State& state = *held;
    state.loading = false;
    state.loaded = true;
    state.loadedEvent.Raise();
  });
}

void RewardedAd::Show() {
  if (!state_->loaded) return;
  auto state = state_;
  AdService::ShowRequest request;
  request.format = AdFormat::Rewarded;
  // The callbacks hold the State strongly, so the events can still be raised after the ad object
  // is gone.
  request.onEarned = [state] { state->earnedEvent.Raise(); };
  request.onClosed = [state](bool) { state->closedEvent.Raise(); };
  request.keepAlive = state;
  // A refused request leaves the ad loaded, so Show can be tried again.
  if (AdService::Current().ShowFullScreen(std::move(request))) state_->loaded = false;
}

}  // namespace engine
