/*
 * Schedules a banner's load with the ad service and records its progress in a shared state.
 * Destroy marks that state, which the load's completion checks before it reports anything.
 */
#include "engine/banner_view.h"

#include "engine/ad_service.h"

namespace engine {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : state_(std::make_shared<State>()), size_(size), position_(position) {
  state_->unitId = std::move(unitId);
}

void BannerView::Load(const AdRequest&) {
  State& state = *state_;
  // Repeated calls do nothing while a load is pending or done.
  if (state.destroyed || state.loading || state.loaded) return;
  state.loading = true;
  AdService::Current().ScheduleLoad(state.unitId, "banner", state_, [weak = std::weak_ptr<State>(state_)] {
    // Held for the raise: a handler may drop the ad object.
    auto held = weak.lock();
    State& state = *held;
    state.loading = false;
    if (state.destroyed) return;
    state.loaded = true;
    state.loadedEvent.Raise();
  });
}

void BannerView::Destroy() {
  // A load still pending then ends without raising its event, and later Load calls return at once.
  state_->destroyed = true;
  state_->loaded = false;
}

}  // namespace engine
