/*
 * Checks SliceMask, which resizes a square alpha mask to any width and height while its borders
 * take a size of their own. Each test builds a sprite from a function of the pixel position,
 * slices it, and reads single pixels of the row-by-row result. The cases go from borders copied
 * one to one, through plain stretching and shrinking, to borders that don't fit and sprites
 * without data.
 */
#include "engine/platform/sdl/mask_slicing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine::sdl {
namespace {

// Calls at(x, y) row by row, the same order in which At reads a result back.
ui::Sprite Mask(int size, int border, const std::function<std::uint8_t(int, int)>& at) {
  ui::Sprite sprite;
  sprite.width = sprite.height = size;
  sprite.border = border;
  ui::Sprite::Mask mask;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) mask.push_back(at(x, y));
  sprite.SetMask(std::move(mask));
  return sprite;
}

// No bounds check: callers keep x below width and y within the rows of the result.
std::uint8_t At(const std::vector<std::uint8_t>& mask, int width, int x, int y) {
  return mask[static_cast<std::size_t>(y * width + x)];
}

// A corner pattern that tells every pixel apart, with the middle solid.
std::uint8_t Pattern(int x, int y) { return static_cast<std::uint8_t>((x * 37 + y * 11) % 200 + 10); }

TEST(MaskSlicing, BordersAtTheirOwnSizeAreCopiedExactlyWhateverTheImageSize) {
  const ui::Sprite sprite = Mask(32, 8, [](int x, int y) {
    const bool edge = x < 8 || x >= 24 || y < 8 || y >= 24;
    return edge ? Pattern(x, y) : std::uint8_t{255};
  });
  // The 17-wide case leaves a single column between two borders of 8, and w / 2 = 8 is exactly
  // that column.
  for (auto [w, h] : {std::pair{32, 32}, std::pair{100, 40}, std::pair{17, 300}}) {
    const auto out = SliceMask(sprite, {w, h, 8, 8});
    ASSERT_EQ(out.size(), static_cast<std::size_t>(w * h));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Each corner comes over one to one.
        EXPECT_EQ(At(out, w, x, y), Pattern(x, y)) << w << "x" << h;
        // The right and bottom borders start at 32 - 8 = 24 in the sprite and at w - 8 or h - 8 in
        // the result.
        EXPECT_EQ(At(out, w, w - 8 + x, y), Pattern(24 + x, y)) << w << "x" << h;
        EXPECT_EQ(At(out, w, x, h - 8 + y), Pattern(x, 24 + y)) << w << "x" << h;
        EXPECT_EQ(At(out, w, w - 8 + x, h - 8 + y), Pattern(24 + x, 24 + y)) << w << "x" << h;
      }
    EXPECT_EQ(At(out, w, w / 2, h / 2), 255) << "stretched middle";
  }
}

TEST(MaskSlicing, StretchingScalesEverythingAndKeepsEdgesSmooth) {
  // Left half clear, right half solid.
  const ui::Sprite sprite = Mask(16, 0, [](int x, int) { return x < 8 ? std::uint8_t{0} : std::uint8_t{255}; });
  // Four times as wide, so the step at source column 8 lands at 32. The probes at 28 and 36 lie
  // one source pixel to either side, which leaves room for a blend between them.
  const auto wide = SliceMask(sprite, {64, 4, 0, 0});
  EXPECT_EQ(At(wide, 64, 0, 0), 0);
  EXPECT_EQ(At(wide, 64, 28, 2), 0);
  EXPECT_EQ(At(wide, 64, 36, 2), 255);
  EXPECT_EQ(At(wide, 64, 63, 3), 255);
  for (int x = 1; x < 64; ++x) EXPECT_GE(At(wide, 64, x, 1), At(wide, 64, x - 1, 1)) << "no ringing at " << x;

  // Shrinking averages: a fine checkerboard becomes even grey, not noise.
  const ui::Sprite checks = Mask(64, 0, [](int x, int y) { return (x + y) % 2 ? std::uint8_t{255} : std::uint8_t{0}; });
  // Each result pixel covers 8 x 8 source pixels, half of them 255, so the mean is 127.5.
  const auto small = SliceMask(checks, {8, 8, 0, 0});
  for (std::uint8_t v : small) EXPECT_NEAR(v, 128, 2);
}

TEST(MaskSlicing, BordersWiderThanTheImageMeetInTheMiddle) {
  const ui::Sprite sprite = Mask(32, 12, [](int x, int) { return x < 16 ? std::uint8_t{40} : std::uint8_t{220}; });
  // Two borders of 12 ask for 24 pixels where there are 10. Both must give way, so that the first
  // column still shows the left shade and the last one the right.
  const auto out = SliceMask(sprite, {10, 10, 12, 12});
  ASSERT_EQ(out.size(), 100u);
  EXPECT_NEAR(At(out, 10, 0, 5), 40, 1);
  EXPECT_NEAR(At(out, 10, 9, 5), 220, 1);
}

TEST(MaskSlicing, EmptyOrMalformedInputsGiveSafeResults) {
  ui::Sprite broken;
  broken.width = broken.height = 8;  // no alpha data behind the size
  // A sprite that has a size but no mask gives a fully clear result of the size asked for, 4 * 4 =
  // 16 zeros; a zero width gives no pixels at all.
  EXPECT_EQ(SliceMask(broken, {4, 4, 0, 0}), std::vector<std::uint8_t>(16, 0));
  EXPECT_TRUE(SliceMask(broken, {0, 4, 0, 0}).empty());
}

}  // namespace
}  // namespace engine::sdl
