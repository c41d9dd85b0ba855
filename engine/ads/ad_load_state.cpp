/*
 * Takes an ad through loading and showing with callbacks that raise its events; the load callback
 * holds the state weakly, the show request strongly.
 */
#include "engine/ads/ad_load_state.h"

namespace engine {

void AdLoadState::Load(const char* what) {
  if (destroyed || loading || loaded) return;
  loading = true;
  ads.ScheduleLoad(unitId, what, weak_from_this(), [weak = weak_from_this()] {
    // Held for the raise: a handler may drop the ad object.
    auto held = weak.lock();
    if (!held) return;
    held->loading = false;
    if (held->destroyed) return;
    // Set before the raise, so a handler already finds the ad loaded.
    held->loaded = true;
    held->AdLoaded.Raise();
  });
}

bool AdLoadState::ShowFullScreen(AdFormat format) {
  auto self = shared_from_this();
  AdService::ShowRequest request;
  request.format = format;
  if (format == AdFormat::Rewarded) request.onEarned = [self] { self->UserEarnedReward.Raise(); };
  request.onClosed = [self](bool) { self->AdClosed.Raise(); };
  // Keeps the state alive for as long as the request is held.
  request.keepAlive = self;
  return ads.ShowFullScreen(std::move(request));
}

}  // namespace engine
