#include "shell/show_ads.h"

#include "engine/core/runtime.h"
#include "progress/user_progress.h"
#include "shell/ads_controller.h"

namespace numbricks {

double ShowAds::LastAdsTime(engine::Runtime& runtime) { return runtime.ClassWide<Clock>().lastAdsTime; }

void ShowAds::Show() {
  if (UserProgress::Current(runtime()).IsItemPurchased("no_ads")) return;
  const double now = runtime().GetTime().UnscaledTime();
  double& last = runtime().ClassWide<Clock>().lastAdsTime;
  if (now - last < interval) return;
  // Taken even when no interstitial is loaded and nothing shows.
  last = now;
  AdsController::ShowInterstitial(runtime());
}

}  // namespace numbricks
