// Interstitial triggers: the interval of ShowAds on unscaled time, the
// game-over view, and the "no_ads" item that silences both.

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/game_over_ads.h"
#include "shell/show_ads.h"
#include "tests/shell/ads_fixture.h"

namespace {

using ads_testing::AdsFixture;
using numbricks::ShowAds;

class ShowAdsTest : public AdsFixture {
 protected:
  ShowAds& AddShowAds() { return scene().CreateObject("ShowAds").AddComponent<ShowAds>(); }
  // Moves the clock to an unscaled time, in frames of at most 0.5 s.
  void RunUntil(double seconds) {
    for (double left = seconds - runtime.GetTime().UnscaledTime(); left > 1e-4;
         left = seconds - runtime.GetTime().UnscaledTime())
      driver.Step(static_cast<float>(std::min(left, 0.5)));
  }
  // Closes a shown interstitial once it may be closed.
  void CloseInterstitial() {
    Run(2.2f);
    TapClose();
    Run(0.1f);
  }
};

TEST_F(ShowAdsTest, NothingDuringTheFirstIntervalThenOncePerInterval) {
  StartController();
  auto& trigger = AddShowAds();
  runtime.GetTime().SetTimeScale(0);  // a paused game does not stop the clock
  RunUntil(20);
  trigger.Show();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ShowAds::LastAdsTime(runtime), 0);

  RunUntil(31);
  trigger.Show();
  EXPECT_NE(Overlay(), nullptr);
  EXPECT_NEAR(ShowAds::LastAdsTime(runtime), 31, 0.01);
  CloseInterstitial();
  RunUntil(36);
  ASSERT_TRUE(ads().interstitial->IsLoaded());

  RunUntil(41);  // 10 s after the last request
  AddShowAds().Show();  // the interval is shared by every ShowAds
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_NEAR(ShowAds::LastAdsTime(runtime), 31, 0.01);

  RunUntil(62);
  trigger.Show();
  EXPECT_NE(Overlay(), nullptr);
}

TEST_F(ShowAdsTest, TheTimeIsTakenEvenWhenNoInterstitialIsLoaded) {
  auto& trigger = AddShowAds();  // no controller: nothing loads
  RunUntil(35);
  trigger.Show();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_NEAR(ShowAds::LastAdsTime(runtime), 35, 0.01);
}

// The finished board and the score stay in view first: the interstitial
// comes two seconds after the view, every time, whatever the interval.
TEST_F(ShowAdsTest, GameOverViewShowsAnInterstitialTwoSecondsLaterEachTimeWithoutTheInterval) {
  StartController();
  auto& view = scene().CreateObject("GameOver");
  view.SetActive(false);
  view.AddComponent<numbricks::GameOverAds>();
  for (int gameOver = 0; gameOver < 2; ++gameOver) {
    SCOPED_TRACE("game over " + std::to_string(gameOver));
    view.SetActive(true);
    Run(1.9f);
    EXPECT_EQ(Overlay(), nullptr) << "the ad covers the end of the game too soon";
    Run(0.2f);
    EXPECT_NE(Overlay(), nullptr);
    CloseInterstitial();
    view.SetActive(false);
    Run(1.2f);
  }
  EXPECT_EQ(ShowAds::LastAdsTime(runtime), 0);
}

TEST_F(ShowAdsTest, AGameOverViewLeftBeforeItsAdIsDueShowsNone) {
  StartController();
  auto& view = scene().CreateObject("GameOver");
  view.SetActive(false);
  view.AddComponent<numbricks::GameOverAds>();
  view.SetActive(true);
  Run(1.0f);
  view.SetActive(false);  // a new game started, or the player moved on
  Run(3.0f);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(ShowAdsTest, NoAdsSilencesBothTriggers) {
  progress().OnItemPurchased("no_ads");
  StartController();
  RunUntil(40);
  AddShowAds().Show();
  auto& view = scene().CreateObject("GameOver");
  view.SetActive(false);
  view.AddComponent<numbricks::GameOverAds>();
  view.SetActive(true);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ShowAds::LastAdsTime(runtime), 0);
  EXPECT_TRUE(ads().interstitial->IsLoaded()) << "the interstitial is still there, just never shown";
}

}  // namespace
