/*
 * Checks the fit of a fixed canvas into a window, and that a distance in screen pixels means the
 * same at different window sizes. The first tests use CanvasMapping alone. The last one sends
 * presses through HeadlessDriver into a running scene, where SwipeArea receives canvas positions
 * and turns them back into pixels before it judges them.
 */
#include "engine/core/canvas_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

TEST(CanvasMapping, FitsThePortraitCanvasCentredWithBars) {
  struct Case {
    const char* what;
    int width, height;
    float scale;
    PixelRect viewport;
  };
  const Case cases[] = {
      {"same shape", 540, 960, 0.5f, {0, 0, 540, 960}},
      {"taller: bars above and below", 540, 1200, 0.5f, {0, 120, 540, 960}},
      {"wider: bars left and right", 800, 960, 0.5f, {130, 0, 540, 960}},
      {"landscape desktop", 1920, 1080, 0.5625f, {656, 0, 608, 1080}},
      {"reference size", 1080, 1920, 1.0f, {0, 0, 1080, 1920}},
  };
  for (const Case& c : cases) {
    // At 800 by 960 the side ratios are about 0.74 and 0.5. The smaller one wins, so the canvas
    // takes 540 of the 800 pixels and the other 260 are split into bars of 130.
    const CanvasMapping mapping({1080, 1920}, c.width, c.height);
    EXPECT_FLOAT_EQ(mapping.Scale(), c.scale) << c.what;
    EXPECT_EQ(mapping.Viewport(), c.viewport) << c.what;
    // Canvas corners land on the viewport's corners, y flipped.
    const Vec2 bottomLeft = mapping.ToWindow({0, 0});
    const Vec2 topRight = mapping.ToWindow({1080, 1920});
    EXPECT_NEAR(bottomLeft.x, c.viewport.x, 0.5) << c.what;
    EXPECT_NEAR(bottomLeft.y, c.viewport.y + c.viewport.height, 0.5) << c.what;
    EXPECT_NEAR(topRight.x, c.viewport.x + c.viewport.width, 0.5) << c.what;
    EXPECT_NEAR(topRight.y, c.viewport.y, 0.5) << c.what;
    for (Vec2 p : {Vec2{0, 0}, Vec2{123.5f, 1700}, Vec2{1080, 1920}}) {
      const Vec2 back = mapping.ToCanvas(mapping.ToWindow(p));
      EXPECT_NEAR(back.x, p.x, 1e-3) << c.what;
      EXPECT_NEAR(back.y, p.y, 1e-3) << c.what;
    }
  }
}

TEST(CanvasMapping, AnEmptyWindowGivesAnEmptyViewportAndNoDivisionByZero) {
  const CanvasMapping mapping({1080, 1920}, 0, 0);
  EXPECT_EQ(mapping.Viewport(), PixelRect{});
  const Vec2 back = mapping.ToCanvas({10, 10});
  EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y));
}

// A swipe area that reads taps and swipes from the release, with its
// threshold in screen pixels as a touch control's would be.
struct SwipeArea : Component, ui::PointerClickHandler {
  float swipeThreshold = 20;  // screen pixels
  std::vector<std::string> seen;
  // Swipes are read from the click itself, so it has to arrive even when the pointer moved between
  // press and release.
  bool ClicksAfterDrag() const override { return true; }
  void OnPointerClick(const ui::PointerEventData& data) override {
    // Event positions are in canvas units, the threshold in pixels. Where one pixel covers two
    // units, a 19 pixel move is 38 units and would pass for a swipe if it were not converted.
    const float dx = runtime().Screen().CanvasToPixels(data.position.x - data.pressPosition.x);
    // Both comparisons are strict, so a move of exactly 20 pixels either way is still a tap.
    seen.push_back(dx > swipeThreshold ? "right" : dx < -swipeThreshold ? "left" : "tap");
  }
};

TEST(CanvasMapping, AThresholdInScreenPixelsHoldsAtEveryWindowSize) {
  struct Case {
    int width, height;
  };
  const Case screens[] = {{540, 960}, {1080, 1920}, {2160, 3840}, {1920, 1080}, {700, 1300}};
  for (const Case& c : screens) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    MemoryPreferences prefs;
    Runtime runtime{prefs};
    HeadlessDriver driver{runtime};
    driver.SetScreenSize(c.width, c.height);
    auto& area = runtime.ActiveScene().CreateObject("Area");
    area.rect.Stretch();
    area.AddComponent<ui::Image>();
    auto& swipes = area.AddComponent<SwipeArea>();
    driver.Step();
    // Released 19, 21 and -21 screen pixels from the press, at the screen's centre.
    const Vec2 press{c.width / 2.0f, c.height / 2.0f};
    for (float dx : {19.0f, 21.0f, -21.0f}) {
      driver.Down(driver.FromScreen(press));
      // The small vertical offsets, 3 here and 5 at the release, must not change the answer, since
      // only the horizontal distance from the press is judged.
      driver.Move(driver.FromScreen(press + Vec2{dx / 2, 3}));
      driver.Up(driver.FromScreen(press + Vec2{dx, 5}));
    }
    EXPECT_EQ(swipes.seen, (std::vector<std::string>{"tap", "right", "left"}));
    EXPECT_NEAR(runtime.Screen().CanvasToPixels(runtime.Screen().PixelsToCanvas(20)), 20, 1e-4);
  }
}

}  // namespace
}  // namespace engine
