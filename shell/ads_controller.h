#pragma once
// The advertising controller: starts the ad service, keeps one interstitial
// and one rewarded ad loaded in advance, shows them on request and hands the
// reward of a watched rewarded ad back to the purchase button that asked for
// it. The ads and the button they report to are class-wide (one set per
// runtime), so they outlive a scene reload and callers need only their
// runtime, not the controller; the banner belongs to the component.

#include <memory>
#include <string>

#include "engine/ads/ad_request.h"
#include "engine/ads/banner_view.h"
#include "engine/core/component.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/core/object.h"
#include "engine/ads/rewarded_ad.h"

namespace numbricks {

class MonetizeButton;

class AdsController : public engine::Component {
 public:
  // The class-wide part.
  struct Shared {
    std::shared_ptr<engine::InterstitialAd> interstitial;
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    // The button that started the last rewarded ad; reads empty once it is
    // destroyed, so the reward of its ad then goes to nobody.
    engine::Ref<MonetizeButton> currentButton;
    int currentRewardIndex = 0;
  };
  static Shared& State(engine::Runtime& runtime);

  // Shows the interstitial when one is loaded; otherwise does nothing.
  static void ShowInterstitial(engine::Runtime& runtime);
  static bool isLoadRewarded(engine::Runtime& runtime);
  // Shows the rewarded ad when one is loaded and remembers who gets its
  // reward; otherwise does nothing and remembers nothing.
  static void ShowRewarded(MonetizeButton& monButton, int rewardIndex);

  static void HandleUserEarnedReward(engine::Runtime& runtime);
  static void HandleRewardedAdClosed(engine::Runtime& runtime);
  static void HandleRewardedAdLoaded(engine::Runtime& runtime);
  static void HandleInterstitialAdClosed(engine::Runtime& runtime);

  const engine::BannerView* Banner() const { return bannerView.get(); }

  std::string TypeName() const override { return "AdsController"; }

 protected:
  void Start() override;
  // Drives the ad service's clock in scenes whose frame loop does not.
  void Frame() override;

 private:
  void RequestBanner();
  static void RequestInterstitial(engine::Runtime& runtime);
  static void RequestRewarded(engine::Runtime& runtime);

  std::unique_ptr<engine::BannerView> bannerView;
};

}  // namespace numbricks
