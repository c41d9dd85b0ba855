// The purchase button: which control it shows, paying with coins, paying
// with rewarded ads, completing at once, and the placement service's reports.

#include <gtest/gtest.h>

#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "tests/shell/ads_fixture.h"

namespace {

using ads_testing::AdsFixture;
using numbricks::MonetizeButton;
using numbricks::Price;
using numbricks::PriceType;
using Control = MonetizeButton::Control;

// One row of the decision table, used twice: as arguments of ControlFor and as the state of a
// built scene. Both must give the same control.
struct ControlCase {
  Price price;
  int balance;
  bool adReady;
  Control expected;
};

// The edge is inclusive: 100 coins cover a price of 100 and show Buy, while 99 fall to GetCoins
// or, without an ad, to Loading. An ads price ignores the balance, even 1000. Type 7 is handled as
// neither coins nor ads, so it stays on Loading although an ad is ready.
const ControlCase kControlCases[] = {
    {{PriceType::Coins, 100}, 100, false, Control::Buy},
    {{PriceType::Coins, 100}, 250, true, Control::Buy},
    {{PriceType::Coins, 100}, 99, true, Control::GetCoins},
    {{PriceType::Coins, 100}, 99, false, Control::Loading},
    {{PriceType::Coins, 0}, 0, false, Control::Buy},
    {{PriceType::Ads, 3}, 1000, true, Control::WatchAds},
    {{PriceType::Ads, 3}, 1000, false, Control::Loading},
    {{static_cast<PriceType>(7), 0}, 1000, true, Control::Loading},
};

TEST(MonetizeButtonControls, OneControlPerPriceBalanceAndAdReadiness) {
  for (const auto& c : kControlCases)
    EXPECT_EQ(MonetizeButton::ControlFor(c.price, c.balance, c.adReady), c.expected)
        << "type " << static_cast<int>(c.price.type) << " value " << c.price.value << " balance " << c.balance
        << " ad ready " << c.adReady;
}

class MonetizeButtonTest : public AdsFixture {};

TEST_F(MonetizeButtonTest, TheSceneShowsExactlyTheControlOfTheTable) {
  // Rows without a ready ad first, then the controller loads one.
  auto& button = AddButton();
  for (bool adReady : {false, true}) {
    // The two passes cannot be swapped: once the controller has loaded an ad, the rows that need
    // none ready could no longer be set up.
    if (adReady) StartController();
    ASSERT_EQ(numbricks::AdsController::isLoadRewarded(runtime), adReady);
    for (const auto& c : kControlCases) {
      if (c.adReady != adReady) continue;
      // The balance goes in before the price, because SetPrice refreshes the button while a change
      // of coins alone does not.
      progress().SetCoins(c.balance);
      button.SetPrice("theme", c.price);
      EXPECT_EQ(Visible(button), c.expected) << "value " << c.price.value << " balance " << c.balance;
    }
  }
}

TEST_F(MonetizeButtonTest, BeforeAnyPriceTheBuyButtonShows) {
  auto& button = AddButton();
  EXPECT_EQ(Visible(button), Control::Buy);
}

TEST_F(MonetizeButtonTest, BuyingWithCoinsTakesThePriceAndCompletesOnce) {
  progress().SetCoins(100);
  auto& button = AddButton();
  int completed = 0;
  button.PurchaseComplete.Subscribe([&] { ++completed; });
  button.SetPrice("theme", {PriceType::Coins, 100});
  ASSERT_EQ(Visible(button), Control::Buy);

  driver.Click(button.buy->gameObject());
  EXPECT_EQ(progress().Coins(), 0);
  EXPECT_EQ(completed, 1);
}

TEST_F(MonetizeButtonTest, ABuyButtonLeftOnScreenNeverDrivesTheBalanceBelowZero) {
  // Coins spent elsewhere after the last refresh: the stale buy button must
  // not charge a balance that no longer covers the price.
  progress().SetCoins(100);
  auto& button = AddButton();
  int completed = 0;
  button.PurchaseComplete.Subscribe([&] { ++completed; });
  button.SetPrice("theme", {PriceType::Coins, 100});
  progress().SetCoins(40);

  driver.Click(button.buy->gameObject());
  EXPECT_EQ(progress().Coins(), 40);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Visible(button), Control::Loading);
}

TEST_F(MonetizeButtonTest, GetCoinsAdTopsUpTheBalanceAndThenBuyShows) {
  StartController();
  progress().SetCoins(99);
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Coins, 100});
  ASSERT_EQ(Visible(button), Control::GetCoins);

  driver.Click(button.getCoins->gameObject());
  ASSERT_NE(Overlay(), nullptr);
  WatchToEndAndClose();
  EXPECT_EQ(progress().Coins(), 99 + MonetizeButton::AdsReward);
  EXPECT_FALSE(button.IsGetCoinsClicked());
  // The next ad is still loading, but the balance now covers the price.
  EXPECT_EQ(Visible(button), Control::Buy);
}

TEST_F(MonetizeButtonTest, ThreeWatchedAdsPayAnAdsPriceOfThree) {
  StartController();
  auto& button = AddButton();
  auto& labelObject = scene().CreateObject("Label");
  auto& text = scene().CreateObject("Text", &labelObject).AddComponent<engine::ui::Text>();
  auto& label = labelObject.AddComponent<numbricks::PriceLabel>();
  label.priceText = &text;
  int completed = 0;
  button.PurchaseComplete.Subscribe([&] { ++completed; });
  button.SetPrice("theme", {PriceType::Ads, 3});
  label.SetPrice("theme", {PriceType::Ads, 3});
  EXPECT_EQ(text.text, "3");

  const char* remaining[] = {"2", "1", "0"};
  // The label counts down while the stored progress counts up: after the second ad they read 1 and
  // 2. Completion comes only with the third, when progress reaches the price.
  for (int ad = 0; ad < 3; ++ad) {
    ASSERT_EQ(Visible(button), Control::WatchAds) << "ad " << ad;
    driver.Click(button.watchAds->gameObject());
    WatchToEndAndClose();
    EXPECT_EQ(text.text, remaining[ad]);
    EXPECT_EQ(completed, ad == 2 ? 1 : 0) << "after ad " << ad + 1;
    EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), ad + 1);
    Run(1.2f);  // the next rewarded ad loads
  }
}

struct ImmediateCase {
  const char* what;
  Price price;
  int storedProgress;
  bool completes;
};

// An ads price completes when the stored progress is at least its value, so 2 and 5 both settle a
// price of 2 while 1 does not. A value of 0 completes for either type.
TEST_F(MonetizeButtonTest, SetPriceCompletesAtOnceWhenNothingIsLeftToPay) {
  const ImmediateCase cases[] = {
      {"ads progress reached", {PriceType::Ads, 2}, 2, true},
      {"ads progress beyond", {PriceType::Ads, 2}, 5, true},
      {"ads progress short", {PriceType::Ads, 2}, 1, false},
      {"free coins item", {PriceType::Coins, 0}, 0, true},
      {"free ads item", {PriceType::Ads, 0}, 0, true},
      {"coins price", {PriceType::Coins, 1}, 0, false},
  };
  auto& button = AddButton();
  for (const auto& c : cases) {
    // A separate item per row keeps the progress stored for one row out of the next.
    const std::string item = std::string("item ") + c.what;
    progress().SetItemPurchaseProgress(item, c.storedProgress);
    int completed = 0;
    Control shownAtCompletion = Control::Buy;
    // The button serves every row, and the callback refers to variables of this iteration.
    // Dropping the connection when the iteration ends keeps a later completion from calling into
    // variables that are gone.
    engine::ScopedConnection watch = button.PurchaseComplete.Subscribe([&] {
      ++completed;
      shownAtCompletion = Visible(button);
    });
    button.SetPrice(item, c.price);
    EXPECT_EQ(completed, c.completes ? 1 : 0) << c.what;
    // Completion comes after the refresh for the new price.
    if (c.completes) {
      // The balance is 0 and no ad is loaded here. The free coins row shows the order best: the
      // row before it left Loading on screen, so seeing Buy inside the callback means that the
      // refresh ran first.
      EXPECT_EQ(shownAtCompletion, MonetizeButton::ControlFor(c.price, 0, false)) << c.what;
    }
  }
}

TEST_F(MonetizeButtonTest, RewardIndexZeroOnlyRefreshes) {
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Coins, 50});
  button.OnWatchAdsClick();  // no ad ready: both requests stay pending
  button.OnGetCoinsClick();
  ASSERT_EQ(Visible(button), Control::Loading);
  progress().SetCoins(60);  // earned while the button is on screen

  // Index 0 pays out nothing and uses up neither request; it only makes the button read the
  // balance again, and 60 coins now cover the 50.
  button.GetReward(0);
  EXPECT_EQ(progress().Coins(), 60);
  EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 0);
  EXPECT_TRUE(button.IsWatchAdsClicked());
  EXPECT_TRUE(button.IsGetCoinsClicked());
  EXPECT_EQ(Visible(button), Control::Buy);
}

class PlacementFinishTest : public AdsFixture {
 protected:
  // A button with both requests pending: no rewarded ad was ready.
  MonetizeButton& PendingButton() {
    auto& button = AddButton();
    // A price of five ads leaves room for a granted ad without completing the purchase.
    button.SetPrice("theme", {PriceType::Ads, 5});
    button.OnWatchAdsClick();
    button.OnGetCoinsClick();
    return button;
  }
};

TEST_F(PlacementFinishTest, OnlyAFinishedRewardedVideoGrants) {
  struct Case {
    const char* placement;
    engine::ShowResult result;
  };
  // Two rows fail on the result and two on the placement, so a grant needs both to match. The
  // requests must stay pending throughout, or the later rows would have nothing to grant.
  const Case nothing[] = {
      {"rewardedVideo", engine::ShowResult::Skipped},
      {"rewardedVideo", engine::ShowResult::Failed},
      {"video", engine::ShowResult::Finished},
      {"banner", engine::ShowResult::Finished},
  };
  auto& button = PendingButton();
  for (const auto& c : nothing) {
    button.OnPlacementFinish(c.placement, c.result);
    EXPECT_EQ(progress().Coins(), 0) << c.placement;
    EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 0) << c.placement;
    EXPECT_TRUE(button.IsWatchAdsClicked());
    EXPECT_TRUE(button.IsGetCoinsClicked());
  }
}

// Each finished video serves one request and clears its flag: the first raises progress from 0 to
// 1, the second adds AdsReward coins, the third finds no request left.
TEST_F(PlacementFinishTest, WithBothRequestsPendingTheAdsProgressComesFirstThenTheCoins) {
  auto& button = PendingButton();
  button.OnPlacementFinish("rewardedVideo", engine::ShowResult::Finished);
  EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 1);
  EXPECT_EQ(progress().Coins(), 0);
  EXPECT_FALSE(button.IsWatchAdsClicked());
  EXPECT_TRUE(button.IsGetCoinsClicked());

  button.OnPlacementFinish("rewardedVideo", engine::ShowResult::Finished);
  EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 1);
  EXPECT_EQ(progress().Coins(), MonetizeButton::AdsReward);
  EXPECT_FALSE(button.IsGetCoinsClicked());

  button.OnPlacementFinish("rewardedVideo", engine::ShowResult::Finished);
  EXPECT_EQ(progress().Coins(), MonetizeButton::AdsReward) << "nothing is pending any more";
}

TEST_F(PlacementFinishTest, TheServiceReportsAWatchedRewardedVideoToItsListeners) {
  auto& button = PendingButton();
  // Started after the clicks in PendingButton, since with an ad ready they would open it and not
  // stay pending.
  StartController();  // starts the placement service too
  auto& placements = engine::AdPlacementService::Current(runtime);
  ASSERT_TRUE(placements.IsReady("rewardedVideo"));

  placements.Show("rewardedVideo");
  Run(3);
  LeaveEarly();  // closed early: skipped
  EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 0);
  // Gives the next ad time to load. The skipped video left the request pending, so the second
  // showing can still serve it.
  Run(1.2f);

  placements.Show("rewardedVideo");
  WatchToEndAndClose();
  EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 1);
  EXPECT_FALSE(button.IsWatchAdsClicked());
}

TEST_F(PlacementFinishTest, ADestroyedButtonHearsNothingFromTheService) {
  auto& button = PendingButton();
  auto& placements = engine::AdPlacementService::Current(runtime);
  placements.Initialize();
  ASSERT_EQ(placements.ListenerCount(), 1u);
  // The button reference must not be used from here on. Destruction is deferred, so the listener
  // count is read after StartController and not straight away.
  scene().Destroy(button.gameObject());
  StartController();  // the placements report ready to nobody
  EXPECT_EQ(placements.ListenerCount(), 0u);

  placements.Show("rewardedVideo");
  WatchToEndAndClose();
  EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 0);
  EXPECT_EQ(progress().Coins(), 0);
}

TEST_F(PlacementFinishTest, ServiceErrorsGoToTheErrorLog) {
  PendingButton();
  // Showing a placement that has not loaded is reported in the log under its name, and no coins
  // are granted.
  engine::AdPlacementService::Current(runtime).Show("video");  // nothing loaded yet
  EXPECT_TRUE(runtime.GetLog().Contains("ads: placement \"video\" is not ready"));
  EXPECT_EQ(progress().Coins(), 0);
}

TEST_F(PlacementFinishTest, AReadyRewardedVideoRefreshesTheButton) {
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Coins, 10});
  // Coins set after the price leave the button on Loading. A ready report for video changes
  // nothing; the one for rewardedVideo triggers the refresh, which finds that 10 coins cover the
  // price of 10.
  progress().SetCoins(10);  // not followed by itself
  ASSERT_EQ(Visible(button), Control::Loading);
  button.OnPlacementReady("video");
  EXPECT_EQ(Visible(button), Control::Loading);
  button.OnPlacementReady("rewardedVideo");
  EXPECT_EQ(Visible(button), Control::Buy);
}

}  // namespace
