#pragma once
// An interstitial of the local ad service: loads after the configured delay
// and, once shown, covers the screen until the player closes it. Each one is
// shown at most once; a new one is made for the next.

#include <memory>
#include <string>

#include "engine/ads/ad_request.h"
#include "engine/ads/ad_load_state.h"
#include "engine/core/event.h"

namespace engine {

class AdService;

class InterstitialAd {
 public:
  InterstitialAd(AdService& ads, std::string unitId);
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void Load(const AdRequest& request);
  bool IsLoaded() const { return state_->loaded; }
  // Shows the overlay when loaded and no other ad is on screen.
  void Show();
  // Stops a pending load; a destroyed ad neither loads nor shows.
  void Destroy();

  const std::string& UnitId() const { return state_->unitId; }
  Sink<>& AdLoaded() { return state_->AdLoaded; }
  Sink<>& AdClosed() { return state_->AdClosed; }

 private:
  // Shared with the pending load and the shown overlay, so the ad object may
  // be dropped from inside its own closed event.
  std::shared_ptr<AdLoadState> state_;
};

}  // namespace engine
