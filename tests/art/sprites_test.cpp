/*
 * Checks the generated sprites through their alpha masks: reuse between calls, drawing on first
 * read, solid and clear areas, and how well the number pictures can be told apart. Single pixels
 * are probed where a shape's geometry is known, and whole masks are compared where only the
 * difference between pictures matters.
 */
#include "art/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/core/runtime.h"

namespace numbricks::art {
namespace {

class SpritesTest : public ::testing::Test {
 protected:
  SpritesTest() { runtime.GetLog().SetEcho(false); }
  // Declared before the runtime, which is constructed from it and is destroyed first.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
};

TEST_F(SpritesTest, TheSameCallReturnsTheSamePicture) {
  // Compares the references, not the pixels, so a repeated call must hand back the sprite it gave
  // before; another radius must give another sprite.
  EXPECT_EQ(RoundedRectSprite(64, 12), RoundedRectSprite(64, 12));
  EXPECT_NE(RoundedRectSprite(64, 12), RoundedRectSprite(64, 10));
  EXPECT_EQ(CircleSprite(32), CircleSprite(32));
  EXPECT_EQ(HexagonSprite(48), HexagonSprite(48));
  EXPECT_EQ(NumberPictureSprite(3, 96), NumberPictureSprite(3, 96));
  EXPECT_NE(NumberPictureSprite(3, 96), NumberOutlineSprite(3, 96));
}

TEST_F(SpritesTest, APictureIsDrawnOnItsFirstReadOnly) {
  const auto sprite = NumberPictureSprite(5, 40);
  EXPECT_FALSE(sprite->IsDrawn());
  // The buffer's address is kept so that the later read can show it is still the same one.
  // IsDrawn() has to be asked before this line, as this read triggers the drawing.
  const auto* first = sprite->Alpha().data();
  EXPECT_TRUE(sprite->IsDrawn());
  EXPECT_EQ(sprite->Alpha().size(), 40u * 40u);
  EXPECT_EQ(sprite->Alpha().data(), first) << "drawn a second time";
}

TEST_F(SpritesTest, ShapesCoverTheirInsideAndFadeAtTheEdges) {
  struct Case {
    const char* what;
    engine::ui::SpriteRef sprite;
    int border;
    std::vector<std::pair<int, int>> opaque, clear;
  };
  // Points sit on or near the outline, where a wrong size or offset shows first. For the circle of
  // radius 32, the centre of pixel (5, 5) lies about 37.5 from the middle, so it must be clear,
  // while (1, 32) is just inside.
  const Case cases[] = {
      {"rounded rect", RoundedRectSprite(64, 16), 16, {{32, 32}, {0, 32}, {32, 0}, {63, 32}}, {{0, 0}, {63, 63}, {63, 0}}},
      {"circle", CircleSprite(64), 32, {{32, 32}, {1, 32}}, {{0, 0}, {63, 63}, {5, 5}}},
      // Flat top and bottom edges; corners at the middle of the left and right.
      {"hexagon", HexagonSprite(64), 0, {{32, 32}, {32, 0}, {32, 63}, {1, 32}}, {{2, 2}, {61, 61}, {2, 61}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto& s = *c.sprite;
    ASSERT_EQ(s.Alpha().size(), static_cast<std::size_t>(s.width * s.height));
    EXPECT_EQ(s.border, c.border);
    for (auto [x, y] : c.opaque) EXPECT_EQ(s.At(x, y), 255) << x << "," << y;
    for (auto [x, y] : c.clear) EXPECT_EQ(s.At(x, y), 0) << x << "," << y;
    const bool smooth = std::any_of(s.Alpha().begin(), s.Alpha().end(), [](std::uint8_t a) { return a > 0 && a < 255; });
    EXPECT_TRUE(smooth) << "edges are not anti-aliased";
  }
  // The one shape here that must have no partly covered pixels, so it is kept out of the loop
  // above, which demands some.
  const auto square = RoundedRectSprite(32, 0);
  EXPECT_TRUE(std::all_of(square->Alpha().begin(), square->Alpha().end(), [](std::uint8_t a) { return a == 255; }))
      << "no radius: a plain square, covered to its edges";
}

TEST_F(SpritesTest, DiceFacesShowAsManyPipsAsTheirNumber) {
  // Count separate blobs along the face's two diagonals and middle row by
  // checking the pip places directly: centre, corners and side middles.
  const int size = 100;
  // Maps face coordinates from -1 to 1, with y upwards, to pixels with rows counted downwards. At
  // size 100, (-0.5, 0.5) becomes pixel (25, 25) and (0, 0) becomes (50, 50).
  auto covered = [&](int index, float nx, float ny) {
    const auto& s = *NumberPictureSprite(index, size);
    const int x = static_cast<int>((nx + 1) / 2 * size), y = static_cast<int>((1 - ny) / 2 * size);
    return s.At(x, y) > 128;
  };
  const std::vector<std::pair<float, float>> places{{0, 0},     {-0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f},
                                                    {0.5f, -0.5f}, {-0.5f, 0},   {0.5f, 0}};
  // Index 0 is the face with one pip, so each face must cover index + 1 of the seven places.
  for (int index = 0; index < 6; ++index) {
    int pips = 0;
    for (auto [x, y] : places) pips += covered(index, x, y);
    EXPECT_EQ(pips, index + 1) << "face " << index;
  }
}

TEST_F(SpritesTest, EveryNumberHasItsOwnPictureAndLaterIndicesKeepTheLast) {
  std::set<std::vector<std::uint8_t>> masks;
  // Equal masks collapse into one set entry, so any two identical pictures leave the set short of
  // the full count.
  for (int i = 0; i < kNumberPictureCount; ++i) masks.insert(NumberPictureSprite(i, 48)->Alpha());
  EXPECT_EQ(masks.size(), static_cast<std::size_t>(kNumberPictureCount));
  EXPECT_EQ(NumberPictureSprite(kNumberPictureCount + 5, 48), NumberPictureSprite(kNumberPictureCount - 1, 48));
  // Hollow pictures cover less than filled ones.
  auto coverage = [](const engine::ui::SpriteRef& s) {
    // Sums alpha rather than counting pixels, so a soft edge pixel adds only its share.
    long sum = 0;
    for (auto a : s->Alpha()) sum += a;
    return sum;
  };
  for (int i = 0; i < kNumberPictureCount; ++i)
    EXPECT_LT(coverage(NumberOutlineSprite(i, 48)), coverage(NumberPictureSprite(i, 48))) << i;
}

// Telling two pictures apart at a glance needs more than distinct pixels: a
// polygon with nine sides passes for one with ten. Past the dice (told apart
// by their pips, above), two pictures must differ in a good share of what
// either covers, and the hollow set must not thin any of them away.
TEST_F(SpritesTest, EveryTwoNumberPicturesDifferInAGoodShareOfTheirArea) {
  constexpr int kSize = 64;
  constexpr double kMinShare = 0.25;
  constexpr int kDiceFaces = 6;
  using Draw = engine::ui::SpriteRef (*)(int, int);
  for (Draw draw : {&NumberPictureSprite, &NumberOutlineSprite}) {
    std::vector<std::vector<bool>> covered;
    for (int i = 0; i < kNumberPictureCount; ++i) {
      std::vector<bool> mask;
      // A pixel counts as covered from about half alpha, which keeps faint edge smoothing out of
      // the comparison.
      for (std::uint8_t a : draw(i, kSize)->Alpha()) mask.push_back(a >= 128);
      if (i >= kDiceFaces) {
        // At size 64 a picture must cover more than 512 of the 4096 pixels. That also keeps the
        // divisor below above zero.
        EXPECT_GT(std::count(mask.begin(), mask.end(), true), kSize * kSize / 8) << "picture " << i << " is too thin";
      }
      covered.push_back(std::move(mask));
    }
    double least = 1;
    // j starts past the dice, so two dice faces are never compared with each other, but every die
    // is still compared with each later picture.
    for (int i = 0; i < kNumberPictureCount; ++i)
      for (int j = std::max(i + 1, kDiceFaces); j < kNumberPictureCount; ++j) {
        // Counts the pixels covered by at least one picture and those covered by exactly one. With
        // 1600 and 400 the share is 0.25, which just passes; identical masks give 0 and masks with
        // no overlap give 1.
        int either = 0, one = 0;
        for (std::size_t p = 0; p < covered[i].size(); ++p) {
          either += covered[i][p] || covered[j][p];
          one += covered[i][p] != covered[j][p];
        }
        const double share = static_cast<double>(one) / either;
        least = std::min(least, share);
        EXPECT_GE(share, kMinShare) << "pictures " << i << " and " << j << (draw == &NumberOutlineSprite ? " (hollow)" : "");
      }
    // Stores the smallest share of each set in the test report, so the margin over kMinShare can
    // be read even when the test passes.
    RecordProperty(draw == &NumberOutlineSprite ? "leastShareHollow" : "leastShareFilled", std::to_string(least));
  }
}

}  // namespace
}  // namespace numbricks::art
