/*
 * Checks how a canvas size is chosen from a window size. The first test asks CanvasShape directly,
 * around its two aspect limits. The second sets a shape on a Runtime and resizes the screen, so
 * the reference resolution has to follow until a fixed one is set.
 */
#include "engine/core/canvas_shape.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// Reference size, the aspect from which the canvas widens, and the widest aspect it takes. The
// height stays at 1920: aspect 1.249 keeps the width of 1080, 1.25 jumps to 1920 * 1.25 = 2400,
// and 2.56 is held at 1920 * 2 = 3840.
constexpr CanvasShape kWidening{{1080, 1920}, 1.25f, 2.0f};

TEST(CanvasShape, WidensTheCanvasForWideWindowsOnlyAndNoFurtherThanItsWidestAspect) {
  struct Case {
    const char* what;
    CanvasShape shape;
    int width, height;
    Vec2 canvas;
  };
  const Case cases[] = {
      {"portrait", kWidening, 540, 960, {1080, 1920}},
      {"square", kWidening, 900, 900, {1080, 1920}},
      {"just short of widening", kWidening, 1249, 1000, {1080, 1920}},
      {"where it widens", kWidening, 1250, 1000, {2400, 1920}},
      {"16:9", kWidening, 1920, 1080, {1920.0f * 16 / 9, 1920}},
      {"wider than the widest", kWidening, 2560, 1000, {3840, 1920}},
      {"no window yet", kWidening, 0, 0, {1080, 1920}},
      {"a shape that never widens", CanvasShape{{1080, 1920}}, 1920, 1080, {1080, 1920}},
      // Widening never makes a canvas narrower than its reference.
      {"a square reference", CanvasShape{{1000, 1000}, 0.5f, 3.0f}, 600, 1000, {1000, 1000}},
  };
  for (const Case& c : cases) {
    const Vec2 canvas = c.shape.CanvasFor(c.width, c.height);
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f) << c.what;
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f) << c.what;
  }
}

TEST(CanvasShape, TheRuntimesCanvasFollowsTheScreenAndFillsAWideOne) {
  MemoryPreferences prefs;
  Runtime runtime(prefs);
  HeadlessDriver driver(runtime);
  runtime.SetCanvasShape(kWidening);
  driver.SetScreenSize(1600, 900);
  EXPECT_NEAR(runtime.ReferenceResolution().x, 1920.0f * 16 / 9, 0.01f);
  // No bars: the window's corners are the canvas's.
  EXPECT_NEAR(driver.FromScreen({1600, 0}).x, runtime.ReferenceResolution().x, 0.01f);
  EXPECT_NEAR(driver.FromScreen({1600, 0}).y, 1920, 0.01f);
  EXPECT_NEAR(driver.FromScreen({0, 900}).x, 0, 0.01f);

  driver.SetScreenSize(540, 960);
  EXPECT_EQ(runtime.ReferenceResolution(), (Vec2{1080, 1920}));
  // A fixed canvas, as a tool that draws at one size asks for, stays fixed.
  runtime.SetReferenceResolution({512, 512});
  // The same size gave a widened canvas above; now it must not, because setting a resolution
  // replaces the shape.
  driver.SetScreenSize(1600, 900);
  EXPECT_EQ(runtime.ReferenceResolution(), (Vec2{512, 512}));
}

}  // namespace
}  // namespace engine
