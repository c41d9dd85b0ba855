/*
 * Takes an ad from loading to shown to closed through the ad service. The flags live in a shared
 * state that the service's callbacks reach, so a showing ad can still report its closing after the
 * ad object is gone.
 */
#include "engine/interstitial_ad.h"

#include "engine/ad_service.h"

namespace engine {

InterstitialAd::InterstitialAd(std::string unitId) : state_(std::make_shared<State>()) {
  state_->unitId = std::move(unitId);
}

void InterstitialAd::Load(const AdRequest&) {
  State& state = *state_;
  if (state.destroyed || state.loading || state.loaded) return;
  state.loading = true;
  AdService::Current().ScheduleLoad(state.unitId, "interstitial", state_, [weak = std::weak_ptr<State>(state_)] {
    // Held for the raise: a handler may drop the ad object.
    auto held = weak.lock();
    State& state = *held;
    state.loading = false;
    // Destroyed while the load was under way: the ad does not become loaded and no handler hears
    // of it.
    if (state.destroyed) return;
    state.loaded = true;
    state.loadedEvent.Raise();
  });
}

void InterstitialAd::Show() {
  if (!state_->loaded || state_->destroyed) return;
  auto state = state_;
  AdService::ShowRequest request;
  request.format = AdFormat::Interstitial;
  request.onClosed = [state](bool) { state->closedEvent.Raise(); };
  request.keepAlive = state;
  // Used up only when the service takes the request; otherwise the ad stays loaded for another
  // Show.
  if (AdService::Current().ShowFullScreen(std::move(request))) state_->loaded = false;
}

void InterstitialAd::Destroy() {
  state_->destroyed = true;
  state_->loaded = false;
}

}  // namespace engine
