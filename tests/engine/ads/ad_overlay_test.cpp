// The ad overlay's look: a style made anew for every shown ad, the house
// ad's copy from the settings, the close control that waits visibly, and the
// countdown's bar.

#include "engine/ads/ad_overlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/ad_service.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "support/house_ads.h"

namespace {

using engine::AdFormat;

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    runtime.GetLog().SetEcho(false);
    engine::AdSettings s = testing_support::HouseAds({.load = 0, .interstitial = 4, .closeAfter = 2, .rewarded = 4});
    s.houseAdTitle = "Title line";
    s.houseAdPitch = "Pitch line";
    ads().Configure(s);
  }
  engine::AdService& ads() { return engine::AdService::Current(runtime); }
  void Step(float seconds) {
    driver.Step(seconds);
    ads().Advance();
  }
  // Shows an ad of format at once, without ad objects around it.
  void Show(AdFormat format) {
    engine::AdService::ShowRequest request;
    request.format = format;
    ASSERT_TRUE(ads().ShowFullScreen(std::move(request)));
  }
  engine::GameObject& Find(const char* path) {
    engine::GameObject* found = runtime.ActiveScene().FindActive(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? *found : runtime.ActiveScene().CreateObject("missing");
  }
  // Every object at or below path.
  void Under(const std::string& path, const std::function<void(engine::GameObject&)>& visit) {
    runtime.ActiveScene().Visit([&](engine::GameObject& o) {
      if (o.Path().rfind(path, 0) == 0) visit(o);
    });
  }
  template <class T>
  T& Part(const char* path) {
    T* part = Find(path).GetComponent<T>();
    EXPECT_NE(part, nullptr) << path;
    static T none;
    return part ? *part : none;
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

TEST_F(AdOverlayTest, EveryShownAdMakesItsStyleAnewAndShowsTheSettingsCopy) {
  engine::Rgba card = engine::Rgba::Hex(0x112233);
  int made = 0;
  ads().SetOverlayStyle([&] {
    ++made;
    engine::AdOverlayStyle style;
    style.card = card;
    style.picture = {{"2", card, card, nullptr}, {"8", card, card, nullptr}};
    return style;
  });
  Show(AdFormat::Rewarded);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Part<engine::ui::Image>("AdOverlay/Card").color, engine::Rgba::Hex(0x112233));
  EXPECT_EQ(Part<engine::ui::Text>("AdOverlay/Card/HouseAd/Title").text, "Title line");
  EXPECT_EQ(Part<engine::ui::Text>("AdOverlay/Card/HouseAd/Pitch").text, "Pitch line");
  int bricks = 0;
  Under("AdOverlay/Card/HouseAd/Picture", [&](engine::GameObject& o) { bricks += o.Name() == "Brick"; });
  EXPECT_EQ(bricks, 2);
  ads().Close();
  ads().Close();  // the first close of a rewarded ad before its end asks
  Step(0.1f);

  card = engine::Rgba::Hex(0x445566);  // the theme changed meanwhile
  Show(AdFormat::Rewarded);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Part<engine::ui::Image>("AdOverlay/Card").color, engine::Rgba::Hex(0x445566));
}

TEST_F(AdOverlayTest, OnlyTheCardAndTheCloseControlTakeHitsOnTheCard) {
  Show(AdFormat::Rewarded);
  int graphics = 0;
  Under("AdOverlay/Card", [&](engine::GameObject& o) {
    auto* graphic = o.GetComponent<engine::ui::Graphic>();
    if (!graphic) return;
    ++graphics;
    const bool hits = o.Name() == "Card" || o.Name() == "AdClose";
    EXPECT_EQ(graphic->raycastTarget, hits) << o.Path();
  });
  EXPECT_GT(graphics, 2);
}

TEST_F(AdOverlayTest, TheCloseControlWaitsVisiblyOnlyForInterstitials) {
  struct Case {
    AdFormat format;
    float after;
    bool canClose;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, 0.5f, false},
      {AdFormat::Interstitial, 2.1f, true},
      {AdFormat::Rewarded, 0.0f, true},
  };
  for (const auto& c : cases) {
    Show(c.format);
    Step(c.after);
    const auto& close = Part<engine::ui::Button>("AdOverlay/Card/AdClose");
    const auto& group = Part<engine::ui::CanvasGroup>("AdOverlay/Card/AdClose");
    EXPECT_EQ(close.interactable, c.canClose) << c.after;
    EXPECT_FLOAT_EQ(group.alpha, c.canClose ? 1.0f : engine::kAdCloseWaitingAlpha) << c.after;
    Step(4);
    ads().Close();
    Step(0.1f);
    ASSERT_FALSE(ads().IsShowing());
  }
}

// Escape under an ad used to close the screen's panel or open its pause card;
// now the overlay hears it, as it does every tap, and treats it as its close
// control (which waits out the interstitial's delay).
TEST_F(AdOverlayTest, WhileAnAdIsUpNoKeyOrTapReachesTheScreenAndEscapeWorksTheCloseControl) {
  std::vector<std::string> screen;
  auto& below = runtime.ActiveScene().CreateObject("Below");
  below.rect.Stretch();
  below.AddComponent<engine::ui::Image>();
  below.AddComponent<engine::ui::Button>().Clicked.Subscribe([&] { screen.push_back("tap"); });
  auto keys = engine::Input::Current(runtime).KeyPressed.Subscribe([&](engine::Key) { screen.push_back("key"); });
  auto pressEscape = [&] {
    engine::Input::Current(runtime).QueueKey(engine::Key::Escape, true);
    engine::Input::Current(runtime).QueueKey(engine::Key::Escape, false);
    Step(0.1f);
  };

  struct Case {
    AdFormat format;
    float before;         // seconds shown when Escape is pressed
    int escapes;          // a rewarded ad before its end asks at the first
    bool closedByEscape;  // an interstitial waits before it may close
  };
  const Case cases[] = {
      {AdFormat::Interstitial, 0.5f, 1, false},
      {AdFormat::Interstitial, 2.5f, 1, true},
      {AdFormat::Rewarded, 0.5f, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Show(c.format);
    Step(c.before);
    driver.Click({540, 1800});  // the dim backdrop, above the card
    for (int i = 0; i < c.escapes; ++i) pressEscape();
    EXPECT_EQ(ads().IsShowing(), !c.closedByEscape);
    EXPECT_TRUE(screen.empty());
    Step(4);
    ads().Close();
    Step(0.1f);
    ASSERT_FALSE(ads().IsShowing());
  }
  pressEscape();
  driver.Click({540, 1800});
  EXPECT_EQ(screen, (std::vector<std::string>{"key", "tap"})) << "with the ad gone the screen hears again";
}

TEST_F(AdOverlayTest, TheBarGrowsFromADotToTheWholeWidth) {
  struct Case {
    double remaining, duration;
    float width;
  };
  const Case cases[] = {
      {10, 10, 24},    // just started: a round dot
      {5, 10, 412},    // half way
      {0, 10, 800},    // the end
      {12, 10, 24},    // past the start never shrinks below the dot
      {0, 0, 800},     // no countdown at all
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(engine::AdOverlayView::BarFill(c.remaining, c.duration, 800, 24), c.width) << c.remaining;

  Show(AdFormat::Rewarded);
  const auto& fill = Find("AdOverlay/Card/Progress/Fill");
  const float start = fill.rect.sizeDelta.x;
  Step(2);
  EXPECT_GT(fill.rect.sizeDelta.x, start) << "the bar follows the countdown";
}

}  // namespace
