#pragma once
// What every ad object of the local service shares: its unit, where its load
// stands, and its events. Kept behind a shared pointer that the pending load
// and a shown overlay hold too, so an ad object may be dropped from inside its
// own events.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/event.h"

namespace engine {

class AdService;

struct AdLoadState {
  AdLoadState(AdService& service, std::string unit) : ads(service), unitId(std::move(unit)) {}

  AdService& ads;  // loads and shows the ad
  std::string unitId;
  bool loading = false;
  bool loaded = false;
  bool destroyed = false;  // a destroyed ad neither loads nor shows
  Event<> loadedEvent;
  Event<> earnedEvent;
  Event<> closedEvent;
};

// Asks the ad service to load the ad (what names its kind in error lines);
// when the load comes due it marks the ad loaded and raises loadedEvent,
// unless the ad was destroyed meanwhile. A loading or loaded ad is left alone.
void LoadAd(const std::shared_ptr<AdLoadState>& state, const char* what);

}  // namespace engine
