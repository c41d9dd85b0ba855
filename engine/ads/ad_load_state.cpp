#include "engine/ads/ad_load_state.h"

#include "engine/ads/ad_service.h"

namespace engine {

void LoadAd(const std::shared_ptr<AdLoadState>& state, const char* what) {
  if (state->destroyed || state->loading || state->loaded) return;
  state->loading = true;
  state->ads.ScheduleLoad(state->unitId, what, state, [weak = std::weak_ptr<AdLoadState>(state)] {
    // Held for the raise: a handler may drop the ad object.
    auto held = weak.lock();
    if (!held) return;
    held->loading = false;
    if (held->destroyed) return;
    held->loaded = true;
    held->loadedEvent.Raise();
  });
}

}  // namespace engine
