#include "shell/game_over_ads.h"

#include "progress/user_progress.h"
#include "shell/ads_controller.h"

namespace numbricks {

void GameOverAds::OnEnable() {
  if (UserProgress::Current().IsItemPurchased("no_ads")) return;
  AdsController::ShowInterstitial();
}

}  // namespace numbricks
