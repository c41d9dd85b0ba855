/*
 * Each enabling starts a task that waits out the delay, then asks for the interstitial.
 */
#include "shell/game_over_ads.h"

#include "engine/core/runtime.h"
#include "progress/user_progress.h"
#include "shell/ads_controller.h"

namespace numbricks {

void GameOverAds::OnEnable() {
  if (UserProgress::Current(runtime()).IsItemPurchased("no_ads")) return;
  const int showing = ++showing_;
  const double due = runtime().GetTime().UnscaledTime() + delay;
  StartTask([this, showing, due] {
    // OnDisable and a later showing both raise showing_, so this task's copy no longer matches and
    // it ends.
    if (showing != showing_) return true;
    if (runtime().GetTime().UnscaledTime() < due) return false;
    AdsController::ShowInterstitial(runtime());
    return true;
  });
}

void GameOverAds::OnDisable() { ++showing_; }

}  // namespace numbricks
