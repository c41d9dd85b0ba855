#include "engine/ads/banner_view.h"

#include "engine/ads/ad_service.h"

namespace engine {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : state_(std::make_shared<AdLoadState>()), size_(size), position_(position) {
  state_->unitId = std::move(unitId);
}

void BannerView::Load(const AdRequest&) { LoadAd(state_, "banner"); }

void BannerView::Destroy() {
  state_->destroyed = true;
  state_->loaded = false;
}

}  // namespace engine
