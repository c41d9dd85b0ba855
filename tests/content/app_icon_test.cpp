// The application icon as the build draws it: the brick of the game with its
// number, on a transparent square, at the small and large sizes a desktop
// shows.

#include "content/app_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/content.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/platform/sdl/scene_picture.h"
#include "themes/theme_controller.h"

namespace numbricks::content {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const SDL_Surface& picture, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture.pixels) +
                                                           y * picture.pitch);
  const std::uint32_t p = row[x];
  return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff), int(p >> 24)};
}

int Distance(Pixel p, engine::Rgba c) {
  auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return std::max({std::abs(p.r - channel(c.r)), std::abs(p.g - channel(c.g)), std::abs(p.b - channel(c.b))});
}

class AppIconTest : public ::testing::TestWithParam<int> {
 protected:
  AppIconTest() {
    runtime.GetLog().SetEcho(false);
    RegisterContent(runtime);
    RegisterAppIconScene(runtime);
  }

  engine::sdl::SurfacePtr Paint(int size) {
    runtime.SetReferenceResolution({static_cast<float>(size), static_cast<float>(size)});
    runtime.LoadScene(kAppIconScene);
    runtime.Frame(0);
    std::string error;
    auto picture = engine::sdl::PaintScenePicture(runtime, size, size, error);
    EXPECT_TRUE(picture) << error;
    return picture;
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
};

TEST_P(AppIconTest, IsTheNumberedBrickOnATransparentSquare) {
  const int size = GetParam();
  const auto picture = Paint(size);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->w, size);
  ASSERT_EQ(picture->h, size);
  for (const auto& line : runtime.GetLog().Recent())
    EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;

  const ThemeRef theme = ThemeController::Instance(runtime).CurrentTheme();
  const int colorIndex = 3;  // the lines game's colour of an 8
  ASSERT_GT(theme->spriteColors.size(), std::size_t(colorIndex));
  const engine::Rgba brick = theme->spriteColors[colorIndex];
  const engine::Rgba ink = theme->labelColors[colorIndex];

  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_EQ(At(*picture, x, y).a, 0) << "corner " << x << "," << y;
  // Beside the number, inside the brick: its colour, opaque.
  const Pixel side = At(*picture, size / 6, size / 2);
  EXPECT_EQ(side.a, 255);
  EXPECT_LE(Distance(side, brick), 2);

  int inked = 0, edges = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const Pixel p = At(*picture, x, y);
      if (p.a == 255 && Distance(p, ink) <= 24) ++inked;
      // Smooth edges, in the brick's own colour: not darkened towards the
      // black of the empty picture they were drawn over. (The faintest ones
      // hold too few levels to tell.)
      if (p.a > 0 && p.a < 255) ++edges;
      if (p.a >= 64 && p.a < 255) {
        EXPECT_LE(Distance(p, brick), 12) << "edge pixel " << x << "," << y << " alpha " << p.a;
      }
    }
  EXPECT_GE(inked * 25, size * size) << "the number covers at least 4% of the icon";
  EXPECT_GT(edges, 0) << "the rounded corners are anti-aliased";
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIconTest, ::testing::Values(16, 48, 256));

}  // namespace
}  // namespace numbricks::content
