// A sliced picture drawn as a frame from its compact texture must look like
// the picture sliced at full size.

#include "engine/platform/sdl/frame_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/platform/sdl/mask_slicing.h"

namespace engine::sdl {
namespace {

ui::Sprite MaskSprite(int size, int border, const std::function<float(float, float)>& coverage) {
  ui::Sprite sprite;
  sprite.width = sprite.height = size;
  sprite.border = border;
  ui::Sprite::Mask mask;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      mask.push_back(static_cast<std::uint8_t>(std::lround(255 * std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f))));
  sprite.SetMask(std::move(mask));
  return sprite;
}

// Anti-aliased rounded rectangle whose corner radius is its border.
ui::Sprite Rounded(int size, int radius) {
  return MaskSprite(size, radius, [=](float x, float y) {
    const float half = size / 2.0f;
    const float dx = std::max(std::abs(x - half) - (half - radius), 0.0f);
    const float dy = std::max(std::abs(y - half) - (half - radius), 0.0f);
    return radius + 0.5f - std::hypot(dx, dy);
  });
}

// The frame put together from the compact mask as the painter draws it,
// checking that the pieces cover the border exactly once and leave the
// middle to the fill.
std::vector<std::uint8_t> Compose(const std::vector<std::uint8_t>& compact, const FrameAxis& x, const FrameAxis& y) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(x.size * y.size), 255);
  std::vector<int> writes(out.size(), 0);
  for (const FramePiece& piece : FramePieces(x, y))
    for (int row = 0; row < piece.target.h; ++row)
      for (int column = 0; column < piece.target.w; ++column) {
        const auto at = static_cast<std::size_t>((piece.target.y + row) * x.size + piece.target.x + column);
        out[at] = compact[static_cast<std::size_t>((piece.source.y + row) * x.Compact() + piece.source.x + column)];
        ++writes[at];
      }
  for (int py = 0; py < y.size; ++py)
    for (int px = 0; px < x.size; ++px) {
      const bool middle = px >= x.cap && px < x.size - x.cap && py >= y.cap && py < y.size - y.cap;
      EXPECT_EQ(writes[static_cast<std::size_t>(py * x.size + px)], middle ? 0 : 1) << px << "," << py;
      if (::testing::Test::HasFailure()) return out;
    }
  return out;
}

TEST(FrameLayout, AFramedPictureLooksLikeTheFullSizeSlice) {
  struct Case {
    const char* what;
    int spriteSize, spriteBorder;
    MaskSize size;
    bool repeats;
  };
  const Case cases[] = {
      {"big square panel", 84, 28, {490, 490, 14, 14}, true},
      {"wide button", 96, 17, {600, 100, 8, 8}, true},
      {"tall bar", 96, 17, {60, 700, 8, 8}, true},
      {"enlarged corners", 84, 28, {900, 900, 40, 40}, true},
      {"brick, nothing to repeat", 96, 17, {48, 48, 8, 8}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ui::Sprite sprite = Rounded(c.spriteSize, c.spriteBorder);
    const auto x = PlanFrameAxis(sprite.width, sprite.border, c.size.width, c.size.borderX);
    const auto y = PlanFrameAxis(sprite.height, sprite.border, c.size.height, c.size.borderY);
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->Repeats() || y->Repeats(), c.repeats);
    EXPECT_LE(x->Compact(), 2 * x->cap + kMaxFrameTile);
    EXPECT_LE(y->Compact(), 2 * y->cap + kMaxFrameTile);

    const MaskSize compactSize{x->Compact(), y->Compact(), c.size.borderX, c.size.borderY};
    const std::vector<std::uint8_t> compact = SliceMask(sprite, compactSize);
    ASSERT_TRUE(CanFrame(CheckFrame(compact, compactSize), *x, *y));
    const std::vector<std::uint8_t> framed = Compose(compact, *x, *y);
    const std::vector<std::uint8_t> full = SliceMask(sprite, c.size);
    ASSERT_EQ(framed.size(), full.size());
    int worst = 0;
    for (std::size_t i = 0; i < full.size(); ++i) worst = std::max(worst, std::abs(int(framed[i]) - int(full[i])));
    // Where corner and edge blend, the two stretch factors may round a level apart.
    EXPECT_LE(worst, c.repeats ? 1 : 0);
    if (!c.repeats) {
      EXPECT_EQ(FramePieces(*x, *y).size(), 4u) << "two strips across, two between";
    }
  }
}

TEST(FrameLayout, EdgesThatChangeAlongTheirLengthAreNotRepeated) {
  // Rounded corners, but the top edge fades from left to right.
  const ui::Sprite rounded = Rounded(96, 16);
  const ui::Sprite fading = MaskSprite(96, 16, [&](float x, float y) {
    const float base = rounded.At(static_cast<int>(x), static_cast<int>(y)) / 255.0f;
    return y < 16 ? base * (0.3f + 0.7f * x / 96) : base;
  });
  const MaskSize wide{400, 80, 16, 16};
  const auto x = PlanFrameAxis(96, 16, wide.width, wide.borderX);
  const auto y = PlanFrameAxis(96, 16, wide.height, wide.borderY);
  ASSERT_TRUE(x && y);
  ASSERT_TRUE(x->Repeats());
  const MaskSize compact{x->Compact(), y->Compact(), 16, 16};
  EXPECT_FALSE(CanFrame(CheckFrame(SliceMask(fading, compact), compact), *x, *y));
  EXPECT_TRUE(CanFrame(CheckFrame(SliceMask(rounded, compact), compact), *x, *y));

  // A hollow middle cannot be filled.
  const ui::Sprite ring = MaskSprite(96, 16, [&](float px, float py) {
    return rounded.At(static_cast<int>(px), static_cast<int>(py)) / 255.0f * (std::abs(px - 48) > 30 || std::abs(py - 48) > 30);
  });
  EXPECT_FALSE(CheckFrame(SliceMask(ring, compact), compact).solidMiddle);
}

TEST(FrameLayout, NoFrameWithoutABorderOrARunBetweenTheCaps) {
  EXPECT_FALSE(PlanFrameAxis(96, 0, 400, 0));
  EXPECT_FALSE(PlanFrameAxis(96, 16, 400, 0));
  EXPECT_FALSE(PlanFrameAxis(96, 16, 18, 8)) << "caps of 9 leave nothing between";
  // A capsule (border half the picture) stretches no middle of its own: the
  // run is drawn whole, never repeated.
  const auto capsule = PlanFrameAxis(96, 48, 500, 30);
  ASSERT_TRUE(capsule);
  EXPECT_FALSE(capsule->Repeats());
}

}  // namespace
}  // namespace engine::sdl
