#pragma once
// The purchase button group: sells one item for coins or for rewarded ads
// watched one at a time, and raises PurchaseComplete once the price is paid.
// Recording the item as owned is the subscriber's business.
//
// Of its four child controls at most one is visible: buy (pay with coins),
// watch ad (one more ad toward an ads price), get coins (an ad for AdsReward
// coins when the balance is short) and the loading indicator (no rewarded ad
// ready). Rewarded ads are shown by AdsController, which hands the reward
// back through GetReward; the button also listens to the placement service.

#include <string>

#include "engine/ads/ad_placement_service.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "common/price.h"

namespace numbricks {

class MonetizeButton : public engine::Component, public engine::AdPlacementListener {
 public:
  // Coins granted for one rewarded ad watched through the get-coins button.
  static constexpr int AdsReward = 12;

  // Reward indexes passed to GetReward.
  static constexpr int kRefreshOnly = 0;
  static constexpr int kAdWatched = 1;
  static constexpr int kCoinsReward = 2;

  enum class Control { Buy, WatchAds, GetCoins, Loading };

  engine::Ref<engine::ui::Button> buy;
  engine::Ref<engine::ui::Button> watchAds;
  engine::Ref<engine::ui::Button> getCoins;
  engine::Ref<engine::GameObject> loading;

  engine::Signal<MonetizeButton> PurchaseComplete;

  const std::string& Item() const { return item_; }
  const numbricks::Price& Price() const { return price_; }
  void SetPrice(const std::string& item, numbricks::Price price);

  // Ads watched toward Item, kept in the progress record.
  int PurchaseProgress() const;
  void SetPurchaseProgress(int value);

  void GetReward(int rewardIndex);
  void UpdateButtons();
  // The one control to show for a price, a coin balance and whether a
  // rewarded ad is ready.
  static Control ControlFor(const numbricks::Price& price, int balance, bool adReady);

  void OnBuyClick();
  void OnWatchAdsClick();
  void OnGetCoinsClick();

  bool IsWatchAdsClicked() const { return isWatchAdsClicked; }
  bool IsGetCoinsClicked() const { return isGetCoinsClicked; }

  void OnPlacementReady(const std::string& placementId) override;
  void OnPlacementError(const std::string& message) override;
  void OnPlacementStart(const std::string& placementId) override;
  void OnPlacementFinish(const std::string& placementId, engine::ShowResult result) override;

  std::string TypeName() const override { return "MonetizeButton"; }

 protected:
  void OnCreate() override;
  void OnEnable() override { UpdateButtons(); }

 private:
  std::string item_;
  numbricks::Price price_;
  // A request is waiting for its reward.
  bool isWatchAdsClicked = false;
  bool isGetCoinsClicked = false;
};

}  // namespace numbricks
