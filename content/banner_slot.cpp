/*
 * Shows the loaded view only while the controller has a loaded, undestroyed banner, checking in
 * every frame but calling SetActive just on a change.
 */
#include "content/banner_slot.h"

#include "engine/ads/banner_view.h"

namespace numbricks::content {

void BannerSlot::Frame() {
  auto* view = loadedView.Get();
  if (!view) return;
  const auto* controller = ads.Get();
  const auto* banner = controller ? controller->Banner() : nullptr;
  const bool loaded = banner && banner->IsLoaded() && !banner->IsDestroyed();
  if (view->ActiveSelf() != loaded) view->SetActive(loaded);
}

}  // namespace numbricks::content
