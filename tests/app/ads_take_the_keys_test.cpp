// On the real screen, a shown ad holds the keys: Escape during a rewarded ad
// used to close the theme panel under it, so the ad's reward then went to
// whatever theme the panel fell back to; Escape during an interstitial
// opened the pause card under it.

#include <gtest/gtest.h>

#include <string>

#include "support/returning_player.h"
#include "content/content.h"
#include "engine/ads/ad_service.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "progress/user_progress.h"
#include "themes/theme_controller.h"
#include "themepanel/theme_panel.h"
#include "themes/theme_preview.h"
#include "support/house_ads.h"

namespace numbricks {
namespace {

class AdsTakeTheKeysTest : public ::testing::Test {
 protected:
  AdsTakeTheKeysTest() {
    runtime.GetLog().SetEcho(false);
    engine::AdService::Current(runtime).Configure(
        testing_support::HouseAds({.load = 0, .interstitial = 2, .closeAfter = 1, .rewarded = 2}));
    testing_support::MarkHowTosSeen(prefs);
    content::RegisterContent(runtime);
    runtime.LoadScene(content::kMainScene);
    driver.RunFor(0.2f);  // the ads load
  }

  engine::GameObject* Named(const std::string& name) {
    engine::GameObject* found = nullptr;
    runtime.ActiveScene().Visit([&](engine::GameObject& o) {
      if (!found && o.Name() == name) found = &o;
    }, true);
    return found;
  }
  bool Visible(const std::string& name) {
    auto* object = Named(name);
    return object && object->ActiveInHierarchy();
  }
  void Tap(const std::string& name) {
    auto* object = Named(name);
    ASSERT_NE(object, nullptr) << name;
    driver.Click(*object);
  }
  void PressEscape() {
    engine::Input::Current(runtime).QueueKey(engine::Key::Escape, true);
    driver.Step();
    engine::Input::Current(runtime).QueueKey(engine::Key::Escape, false);
    driver.Step();
  }
  bool AdShown() { return engine::AdService::Current(runtime).IsShowing(); }
  int OceanAds() { return UserProgress::Current(runtime).GetItemPurchaseProgress("Ocean"); }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(AdsTakeTheKeysTest, EscapeDuringARewardedAdLeavesTheThemePanelOnTheThemeThatEarnsTheReward) {
  Tap("Themes");
  auto* panel = Named("ThemePanel")->GetComponent<ThemePanel>();
  ThemePreview* ocean = nullptr;
  for (const auto& tile : panel->Tiles())
    if (tile && tile->Theme()->name == "Ocean") ocean = tile.Get();
  ASSERT_NE(ocean, nullptr);
  driver.Click(ocean->button->gameObject());
  ASSERT_TRUE(Visible("WatchAd"));

  // Escape while the ad runs works the ad's close control, nothing under it.
  Tap("WatchAd");
  ASSERT_TRUE(AdShown());
  PressEscape();
  EXPECT_TRUE(Visible("LeavePrompt")) << "closed before its end, the ad asks first";
  PressEscape();
  EXPECT_FALSE(AdShown());
  EXPECT_TRUE(Visible("Sheet")) << "the theme panel stayed open";
  EXPECT_EQ(OceanAds(), 0) << "closed before its end, the ad earns nothing";

  // Watched to its end, then Escape: the reward goes to the theme on show.
  Tap("WatchAd");
  ASSERT_TRUE(AdShown());
  driver.RunFor(2.1f);
  PressEscape();
  EXPECT_FALSE(AdShown());
  EXPECT_TRUE(Visible("Sheet"));
  EXPECT_EQ(OceanAds(), 1);
  EXPECT_EQ(ThemeController::Instance(runtime).CurrentTheme()->name, "Ocean") << "still the theme on show";
}

TEST_F(AdsTakeTheKeysTest, EscapeDuringAnInterstitialDoesNotPauseTheGameUnderIt) {
  engine::AdService::ShowRequest request;
  request.format = engine::AdFormat::Interstitial;
  ASSERT_TRUE(engine::AdService::Current(runtime).ShowFullScreen(std::move(request)));
  PressEscape();  // too early to close it
  EXPECT_TRUE(AdShown());
  EXPECT_FALSE(Visible("Paused"));
  EXPECT_FLOAT_EQ(runtime.GetTime().TimeScale(), 1);
  driver.RunFor(1);
  PressEscape();
  EXPECT_FALSE(AdShown());
  EXPECT_FALSE(Visible("Paused")) << "the Escape that closed the ad was the ad's";
  PressEscape();
  EXPECT_TRUE(Visible("Paused")) << "with the ad gone, Escape pauses again";
}

}  // namespace
}  // namespace numbricks
