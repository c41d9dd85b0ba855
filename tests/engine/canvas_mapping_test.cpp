/*
 * Checks how a fixed canvas is fitted into windows of different shapes. Each case compares the
 * scale and the centred viewport, then sends points to the window and back, which ties the two
 * directions together. An empty window is tried apart, as it leaves no usable scale to divide by.
 */
#include "engine/sdl/canvas_mapping.h"

#include <gtest/gtest.h>

namespace engine::sdl {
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
    // The smaller of the two side ratios sets the scale. For 1920 by 1080 that is 1080 / 1920 =
    // 0.5625, which makes the canvas 607.5 pixels wide. The viewport holds 608, hence the half
    // pixel of tolerance on the corners below.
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

}  // namespace
}  // namespace engine::sdl
