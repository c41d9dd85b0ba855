// A window asked larger than the screen is scaled down to it, keeping its shape.

#include "engine/platform/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(WindowFit, AWindowLargerThanTheScreenShrinksToItKeepingItsShape) {
  const struct {
    WindowSize wanted, screen, fitted;
  } cases[] = {
      {{540, 960}, {1280, 1024}, {540, 960}},          // fits: untouched
      {{1280, 1024}, {1280, 1024}, {1280, 1024}},      // exactly the screen
      {{16384, 16384}, {1280, 1024}, {1024, 1024}},    // the height limits
      {{1080, 1920}, {1280, 1024}, {576, 1024}},       // a tall phone shape
      {{16384, 1000}, {1920, 1080}, {1920, 117}},      // the width limits
      {{16384, 16384}, {0, 0}, {16384, 16384}},        // the screen is unknown
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted.width << "x" << c.wanted.height << " on " << c.screen.width << "x"
                                    << c.screen.height);
    const WindowSize fitted = FitWindow(c.wanted, c.screen);
    EXPECT_EQ(fitted.width, c.fitted.width);
    EXPECT_EQ(fitted.height, c.fitted.height);
  }
}

}  // namespace
}  // namespace engine::sdl
