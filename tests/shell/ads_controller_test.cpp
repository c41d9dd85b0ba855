// The advertising controller: ads loaded in advance, rewarded ads handed back
// to the button that asked, the overlay the player closes, the service off.

#include <gtest/gtest.h>

#include "engine/ui/draw_order.h"
#include "tests/shell/ads_fixture.h"

namespace {

using ads_testing::AdsFixture;
using numbricks::AdsController;
using numbricks::MonetizeButton;
using numbricks::PriceType;
using Control = MonetizeButton::Control;

class AdsControllerTest : public AdsFixture {};

TEST_F(AdsControllerTest, StartLoadsABannerAnInterstitialAndARewardedAdAfterTheDelay) {
  auto& controller = scene().CreateObject("Ads").AddComponent<AdsController>();
  // Half a second is enough for Start to run but less than the 1 s the fixture's ads take to load,
  // so requests exist and none is ready.
  driver.Step(0.5f);  // Start runs; the loads are on their way
  EXPECT_FALSE(AdsController::isLoadRewarded(runtime));
  ASSERT_NE(ads().interstitial, nullptr);
  EXPECT_FALSE(ads().interstitial->IsLoaded());
  // With the time scale at 0, loading that counted scaled time would stand still and the checks
  // after the next step would fail.
  runtime.GetTime().SetTimeScale(0);  // ads run on unscaled time
  driver.Step(1.0f);
  EXPECT_TRUE(AdsController::isLoadRewarded(runtime));
  EXPECT_TRUE(ads().interstitial->IsLoaded());
  ASSERT_NE(controller.Banner(), nullptr);
  EXPECT_TRUE(controller.Banner()->IsLoaded());
  EXPECT_EQ(controller.Banner()->UnitId(), "house-banner");
  EXPECT_EQ(controller.Banner()->Position(), engine::AdPosition::Bottom);
}

TEST_F(AdsControllerTest, ShowRewardedWithNothingLoadedRemembersNothing) {
  auto& first = AddButton("First");
  auto& second = AddButton("Second");
  StartController();
  first.SetPrice("theme", {PriceType::Ads, 5});
  AdsController::ShowRewarded(first, 1);
  // Closing the first ad requests its successor, which needs 1 s. That opens the gap in which a
  // second button asks while no ad is ready.
  WatchToEndAndClose();  // the next ad is loading now
  ASSERT_FALSE(AdsController::isLoadRewarded(runtime));

  AdsController::ShowRewarded(second, 2);
  // The refused request must not replace the remembered button or index; both still belong to the
  // first call.
  EXPECT_EQ(ads().currentButton.Get(), &first);
  EXPECT_EQ(ads().currentRewardIndex, 1);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdsControllerTest, TheRewardComesAtTheEndOfTheCountdownAndTheRefreshAtClose) {
  StartController();
  // One coin short of the price of 100, so that any reward decides whether the button can offer
  // Buy.
  progress().SetCoins(99);
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Coins, 100});
  // Kept for comparison only: closing replaces the ad, so this pointer must not be followed
  // afterwards.
  auto* shownAd = ads().rewardedAd.get();
  button.OnGetCoinsClick();

  // The countdown lasts 15 s. The runs end at about 14.5 s and 15.2 s, one on each side of it.
  Run(14.5f);
  EXPECT_EQ(progress().Coins(), 99) << "no reward before the countdown ends";
  Run(0.7f);
  EXPECT_EQ(progress().Coins(), 99 + MonetizeButton::AdsReward) << "GetReward(2) at the end of the countdown";
  EXPECT_EQ(Visible(button), Control::Buy);

  // Spent behind the button's back: only the refresh at close shows it.
  progress().SetCoins(0);
  TapClose();
  EXPECT_EQ(progress().Coins(), 0) << "the close grants nothing more";
  // With 0 coins the item is out of reach again, and the next ad has only just been requested, so
  // neither Buy nor GetCoins can be offered.
  EXPECT_EQ(Visible(button), Control::Loading) << "GetReward(0) at close";
  EXPECT_NE(ads().rewardedAd.get(), shownAd) << "a new rewarded ad is requested at close";
  Run(1.2f);
  EXPECT_EQ(Visible(button), Control::GetCoins) << "the loaded ad refreshes the button that used the last one";
}

TEST_F(AdsControllerTest, ClosingARewardedAdEarlyGrantsNothingAndKeepsTheRequestPending) {
  StartController();
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Ads, 2});
  driver.Click(button.watchAds->gameObject());
  Run(5);
  LeaveEarly();
  // Longer than the 15 s countdown, so a reward that kept running after the early close would show
  // up here.
  Run(20);
  EXPECT_EQ(progress().GetItemPurchaseProgress("theme"), 0);
  EXPECT_TRUE(button.IsWatchAdsClicked());
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdsControllerTest, TheRewardOfADestroyedButtonGoesToNobody) {
  StartController();
  progress().SetCoins(10);
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Coins, 100});
  driver.Click(button.getCoins->gameObject());
  ASSERT_NE(Overlay(), nullptr);
  scene().Destroy(button.gameObject());
  // Lets a few frames pass after the destruction. The remembered button must then read as empty,
  // which is the state the rest of the test needs when the countdown ends.
  Run(0.2f);
  ASSERT_FALSE(ads().currentButton);

  WatchToEndAndClose();
  Run(1.2f);  // the next ad loads and refreshes nobody
  EXPECT_EQ(progress().Coins(), 10);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdsControllerTest, TheOverlayCoversTheSceneAndItsBackdropTakesEveryHit) {
  StartController();
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Ads, 2});
  driver.Click(button.watchAds->gameObject());

  engine::GameObject* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->Parent(), nullptr);
  ASSERT_NE(overlay->GetComponent<engine::ui::Canvas>(), nullptr);
  EXPECT_GT(overlay->GetComponent<engine::ui::Canvas>()->sortingOrder, 1000);
  EXPECT_NE(scene().FindActive("AdOverlay/Card/AdClose"), nullptr);
  EXPECT_NE(scene().FindActive("AdOverlay/Card/HouseAd"), nullptr);
  auto* countdown = scene().FindActive("AdOverlay/Card/Countdown")->GetComponent<engine::ui::Text>();
  EXPECT_EQ(countdown->text, "Reward in 15 s");
  Run(5);
  // The countdown shows the time left: 15 s less the 5 s just run.
  EXPECT_EQ(countdown->text, "Reward in 10 s");

  // A second tap on the button below reaches the backdrop, not the button.
  EXPECT_EQ(engine::ui::HitTest(scene(), engine::HeadlessDriver::Centre(button.gameObject())),
            scene().FindActive("AdOverlay/Card"));
  // The point near the corner lies outside the card and hits the dimmed backdrop. Together with
  // the check above, this shows that taps on the card and beside it both stay within the overlay.
  EXPECT_EQ(engine::ui::HitTest(scene(), {5, 5}), scene().FindActive("AdOverlay/Dim"));
}

TEST_F(AdsControllerTest, AnInterstitialClosesOnlyAfterTwoSecondsAndIsReplaced) {
  StartController();
  auto* shown = ads().interstitial.get();
  AdsController::ShowInterstitial(runtime);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_FALSE(ads().interstitial->IsLoaded()) << "shown once only";

  // The ad may be closed after 2 s. The first tap comes at about 1 s and is ignored, the second at
  // about 2.2 s, well before the 5 s the ad runs, so it is the tap that closes it.
  Run(1);
  TapClose();
  EXPECT_NE(Overlay(), nullptr) << "too early to close";
  Run(1.2f);
  TapClose();
  Run(0.1f);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_NE(ads().interstitial.get(), shown) << "the close requests the next interstitial";
  Run(1.2f);
  EXPECT_TRUE(ads().interstitial->IsLoaded());
}

TEST_F(AdsControllerTest, AnOverlayLostWithItsSceneCountsAsClosed) {
  runtime.RegisterScene("Main", [](engine::Scene& s) { s.CreateObject("Ads").AddComponent<AdsController>(); });
  runtime.LoadScene("Main");
  Run(1.2f);
  AdsController::ShowInterstitial(runtime);
  ASSERT_NE(Overlay(), nullptr);
  // Loading the scene again removes the overlay without any tap on its close control. If the
  // service waited for that tap, it would count as showing for good and refuse later ads.
  runtime.LoadScene("Main");
  Run(0.2f);
  EXPECT_FALSE(engine::AdService::Current(runtime).IsShowing());
  Run(1.2f);
  AdsController::ShowInterstitial(runtime);
  EXPECT_NE(Overlay(), nullptr) << "the service is free for the next ad";
}

class AdsServiceOffTest : public AdsFixture {
 protected:
  // Runs after the base constructor has configured the enabled service, and before a test creates
  // a controller, so no ad is requested under the enabled settings.
  AdsServiceOffTest() {
    auto settings = ads_testing::HouseSettings();
    settings.enabled = false;
    engine::AdService::Current(runtime).Configure(settings);
  }
};

TEST_F(AdsServiceOffTest, NothingEverLoadsOrShows) {
  auto& button = AddButton();
  button.SetPrice("theme", {PriceType::Ads, 1});
  auto& controller = scene().CreateObject("Ads").AddComponent<AdsController>();
  Run(30);
  EXPECT_FALSE(AdsController::isLoadRewarded(runtime));
  // The ad objects exist even with the service off and can be asked for their state; they just
  // stay unloaded, here after 30 s against a load time of 1 s.
  EXPECT_FALSE(ads().interstitial->IsLoaded());
  EXPECT_FALSE(controller.Banner()->IsLoaded());
  EXPECT_FALSE(engine::AdPlacementService::Current(runtime).IsReady("rewardedVideo"));
  // Three ways to an ad are tried in turn: the controller, the button and the placement service.
  // None may open the overlay.
  AdsController::ShowInterstitial(runtime);
  button.OnWatchAdsClick();
  engine::AdPlacementService::Current(runtime).Show("rewardedVideo");
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(Visible(button), Control::Loading);
}

}  // namespace
