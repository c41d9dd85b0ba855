#pragma once
// What every ad object of the local service shares: its unit, where its load
// stands, and its events, which it raises itself as its load comes due and
// its overlay reports back. Kept behind a shared pointer that the pending
// load and a shown overlay hold too, so an ad object may be dropped from
// inside its own events.

#include <memory>
#include <string>
#include <utility>

#include "engine/ads/ad_service.h"
#include "engine/core/event.h"

namespace engine {

class AdLoadState : public std::enable_shared_from_this<AdLoadState> {
 public:
  AdLoadState(AdService& service, std::string unit) : ads(service), unitId(std::move(unit)) {}

  AdService& ads;  // loads and shows the ad
  const std::string unitId;
  bool loading = false;
  bool loaded = false;
  bool destroyed = false;  // a destroyed ad neither loads nor shows

  Signal<AdLoadState> AdLoaded;
  Signal<AdLoadState> UserEarnedReward;  // rewarded ads only
  Signal<AdLoadState> AdClosed;

  // Asks the service to load the ad (what names its kind in error lines);
  // when the load comes due it marks the ad loaded and raises AdLoaded,
  // unless the ad was destroyed meanwhile. A loading or loaded ad is left alone.
  void Load(const char* what);
  // Shows the loaded ad full screen as format; its reward and its close are
  // raised as they happen. False when another ad is on screen.
  bool ShowFullScreen(AdFormat format);
};

}  // namespace engine
