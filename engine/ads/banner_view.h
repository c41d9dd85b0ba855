#pragma once
// A banner of the local ad service: loads after the configured delay and then
// counts as shown at its place. Our house banner has no drawing of its own.

#include <memory>
#include <string>

#include "engine/ads/ad_request.h"
#include "engine/ads/ad_load_state.h"
#include "engine/core/event.h"

namespace engine {

class AdService;

class BannerView {
 public:
  BannerView(AdService& ads, std::string unitId, AdSize size = {}, AdPosition position = AdPosition::Bottom);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // Loading needs a unit id and the service on; a destroyed banner never loads.
  void Load(const AdRequest& request);
  void Destroy();
  bool IsLoaded() const { return state_->loaded; }
  bool IsDestroyed() const { return state_->destroyed; }

  const std::string& UnitId() const { return state_->unitId; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  Sink<>& AdLoaded() { return state_->AdLoaded; }

 private:
  std::shared_ptr<AdLoadState> state_;
  AdSize size_;
  AdPosition position_;
};

}  // namespace engine
