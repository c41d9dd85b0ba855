#pragma once
// A headless scene with the advertising controller and one purchase button,
// on house ad settings with round numbers: ads load 1 s after their request,
// a rewarded ad runs 15 s, an interstitial 5 s and can be closed after 2 s.

#include <gtest/gtest.h>

#include <string>

#include "engine/ads/ad_placement_service.h"
#include "engine/ads/ad_service.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "progress/user_progress.h"
#include "shell/ads_controller.h"
#include "shell/monetize_button.h"
#include "support/house_ads.h"

namespace ads_testing {

inline engine::AdSettings HouseSettings() {
  return testing_support::HouseAdsWithPlacements({.load = 1, .interstitial = 5, .closeAfter = 2, .rewarded = 15},
                                                 {"banner"});
}

class AdsFixture : public ::testing::Test {
 protected:
  using Control = numbricks::MonetizeButton::Control;

  AdsFixture() {
    runtime.GetLog().SetEcho(false);
    engine::AdService::Current(runtime).Configure(HouseSettings());
  }

  engine::Scene& scene() { return runtime.ActiveScene(); }
  numbricks::UserProgress& progress() { return numbricks::UserProgress::Current(runtime); }
  numbricks::AdsController::Shared& ads() { return numbricks::AdsController::State(runtime); }

  // The controller starts in the next frame and its ads are ready 1 s later.
  void StartController() {
    scene().CreateObject("Ads").AddComponent<numbricks::AdsController>();
    Run(1.2f);
  }

  numbricks::MonetizeButton& AddButton(const std::string& name = "Monetize") {
    scene().BeginBatch();
    engine::GameObject& root = scene().CreateObject(name);
    root.rect.sizeDelta = {400, 160};
    auto& button = root.AddComponent<numbricks::MonetizeButton>();
    button.buy = &MakeControl(root, "Buy");
    button.watchAds = &MakeControl(root, "WatchAds");
    button.getCoins = &MakeControl(root, "GetCoins");
    button.loading = &scene().CreateObject("Loading", &root);
    scene().EndBatch();
    return button;
  }

  // The one visible control of a button; fails the test when it is not one.
  static Control Visible(const numbricks::MonetizeButton& button) {
    int visible = 0;
    Control shown = Control::Loading;
    auto check = [&](engine::GameObject* object, Control control) {
      if (object && object->ActiveSelf()) {
        ++visible;
        shown = control;
      }
    };
    check(&button.buy->gameObject(), Control::Buy);
    check(&button.watchAds->gameObject(), Control::WatchAds);
    check(&button.getCoins->gameObject(), Control::GetCoins);
    check(button.loading.Get(), Control::Loading);
    EXPECT_EQ(visible, 1) << "exactly one control is visible";
    return shown;
  }

  // Frames of 0.1 s, so a countdown ends within a tenth of a second.
  void Run(float seconds) { driver.RunFor(seconds, 0.1f); }

  engine::GameObject* Overlay() { return scene().FindActive("AdOverlay"); }
  // Taps the overlay's close control where the player would.
  void TapClose() {
    engine::GameObject* close = scene().FindActive("AdClose");
    ASSERT_NE(close, nullptr) << "no ad on screen";
    driver.Click(*close);
  }
  // Closes a rewarded ad before its end: the close that asks, then the one that leaves.
  void LeaveEarly() {
    TapClose();
    ASSERT_NE(scene().FindActive("LeavePrompt"), nullptr) << "a rewarded ad closed early asks first";
    TapClose();
  }
  void WatchToEndAndClose() {
    Run(15.2f);
    TapClose();
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};

 private:
  engine::ui::Button& MakeControl(engine::GameObject& parent, const char* name) {
    engine::GameObject& object = scene().CreateObject(name, &parent);
    object.rect.Stretch();
    object.AddComponent<engine::ui::Image>();
    return object.AddComponent<engine::ui::Button>();
  }
};

}  // namespace ads_testing
