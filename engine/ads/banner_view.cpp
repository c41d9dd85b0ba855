/*
 * Forwards loading to a shared AdLoadState; Destroy marks that state destroyed and clears loaded,
 * so IsLoaded turns false at once.
 */
#include "engine/ads/banner_view.h"

#include "engine/ads/ad_service.h"

namespace engine {

BannerView::BannerView(AdService& ads, std::string unitId, AdSize size, AdPosition position)
    : state_(std::make_shared<AdLoadState>(ads, std::move(unitId))), size_(size), position_(position) {}

void BannerView::Load(const AdRequest&) { state_->Load("banner"); }

void BannerView::Destroy() {
  state_->destroyed = true;
  state_->loaded = false;
}

}  // namespace engine
