// Pictures covered by their exact area: each pixel of a rounded rectangle or
// an ellipse holds the share of it inside the shape, as fine sampling of the
// shape itself finds it.

#include "art/coverage_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>
#include <ostream>
#include <numbers>
#include <string>

namespace numbricks::art {
namespace {

// The share of [x0, x1] × [y0, y1] where inside holds, from n × n samples.
double Sampled(double x0, double x1, double y0, double y1, int n, const std::function<bool(double, double)>& inside) {
  // Samples sit at the centres of an n by n grid of cells, so none lies on the rectangle's own
  // border. For n = 2 across [0, 1] they are at 0.25 and 0.75.
  int hits = 0;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      hits += inside(x0 + (x1 - x0) * (i + 0.5) / n, y0 + (y1 - y0) * (j + 0.5) / n);
  // The cast comes before the division, which would otherwise drop the fraction and give only 0 or
  // 1.
  return static_cast<double>(hits) / (n * n);
}

TEST(DiscCoverageTest, MatchesTheShareOfTheRectangleInsideTheDisc) {
  // The disc of radius r is centred on the origin. The bounds are listed as both x values, then
  // both y values, in the order DiscCoverage takes them.
  struct Case {
    const char* what;
    double x0, x1, y0, y1, r;
  };
  const Case cases[] = {
      {"well inside", 0.1, 0.9, 0.2, 0.7, 5},
      {"well outside", 6, 7, 6, 7, 5},
      {"across the rim", 3.2, 4.2, 2.5, 3.5, 5},
      {"across both axes", -1.5, 2.5, -0.5, 3.0, 2},
      {"left of the centre", -4.6, -3.6, -2.9, -1.9, 5},
      {"below the rim's top", -0.5, 0.5, 4.5, 5.5, 5},
      {"larger than the disc", -3, 3, -3, 3, 1},
      {"a sliver", 4.9, 5.1, -0.05, 0.05, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto inDisc = [&](double x, double y) { return x * x + y * y <= c.r * c.r; };
    const double expected = Sampled(c.x0, c.x1, c.y0, c.y1, 1000, inDisc);
    EXPECT_NEAR(DiscCoverage(c.x0, c.x1, c.y0, c.y1, c.r), expected, 0.003);
  }
  // The result is a share of the rectangle, not an area: a disc of area pi inside a 6 by 6 square
  // gives pi / 36, about 0.087.
  EXPECT_NEAR(DiscCoverage(-3, 3, -3, 3, 1), std::numbers::pi / 36, 1e-9) << "the whole disc, exactly";
  // With no width the share would be zero divided by zero, so the function has to settle on 0
  // itself.
  EXPECT_EQ(DiscCoverage(0, 0, 0, 1, 5), 0) << "an empty rectangle covers nothing";
}

struct MaskCase {
  const char* what;
  int width, height, radius;  // radius < 0: the ellipse filling the rectangle
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MaskCase. It prints the case's name in place of its raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.what; }

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

// Every pixel against 64 × 64 samples of the shape: a corner mirrored the
// wrong way, a pixel off by one or a wrong integral shows at once.
TEST_P(MaskTest, EveryPixelHoldsItsShareOfTheShape) {
  const MaskCase& c = GetParam();
  const double w = c.width, h = c.height;
  std::function<bool(double, double)> inside;
  std::vector<std::uint8_t> mask;
  if (c.radius < 0) {
    mask = EllipseMask(c.width, c.height);
    inside = [&](double x, double y) {
      // Dividing by the half axes turns the ellipse into a unit circle, so one test serves round
      // and stretched shapes.
      const double dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
      return dx * dx + dy * dy <= 1;
    };
  } else {
    mask = RoundedRectMask(c.width, c.height, c.radius);
    // The radius is capped at half the shorter side: 30 on a 20 by 12 picture becomes 6. Without
    // the cap the clamps below would get a lower bound above their upper one.
    const double r = std::min<double>(c.radius, std::min(c.width, c.height) / 2);
    // The radius is copied because it goes out of scope with this branch, while the function is
    // called later. The sides live as long as the test and can be captured by reference.
    inside = [&, r](double x, double y) {
      // Finds the nearest point of the rectangle left after taking r off every side; the shape is
      // all that lies within r of it. For 32 by 32 and radius 9, point (1, 1) maps to (9, 9), and
      // 128 is more than 81, so it is outside.
      const double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
  }
  ASSERT_EQ(mask.size(), static_cast<std::size_t>(c.width * c.height));
  // Only the worst pixel is kept, so a wrong mask gives one failure with its place instead of
  // hundreds.
  int worst = 0;
  std::string where;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const int expected = static_cast<int>(std::lround(Sampled(x, x + 1, y, y + 1, 64, inside) * 255));
      const int off = std::abs(mask[static_cast<std::size_t>(y * c.width + x)] - expected);
      if (off > worst) {
        worst = off;
        where = std::to_string(x) + "," + std::to_string(y);
      }
    }
  // The slack of 5 in 255 leaves room for the error of the sampling itself and for rounding.
  EXPECT_LE(worst, 5) << "worst pixel " << where;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MaskTest,
    ::testing::Values(MaskCase{"RoundedSquare", 32, 32, 9}, MaskCase{"RoundedOddWide", 37, 22, 7},
                      MaskCase{"RadiusPastHalf", 20, 12, 30}, MaskCase{"NoRadius", 9, 5, 0},
                      MaskCase{"Disc", 30, 30, -1}, MaskCase{"OddDisc", 15, 15, -1},
                      MaskCase{"TallEllipse", 12, 31, -1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MaskTest, CoverageAddsUpToTheShapesArea) {
  const auto total = [](const std::vector<std::uint8_t>& mask) {
    double sum = 0;
    for (std::uint8_t a : mask) sum += a / 255.0;
    return sum;
  };
  const double pi = std::numbers::pi;
  // Each corner loses a square of side r less a quarter disc, (4 - pi) r² for all four. Here that
  // is about 248 of 9216 pixels.
  EXPECT_NEAR(total(RoundedRectMask(96, 96, 17)), 96.0 * 96 - (4 - pi) * 17 * 17, 1.0);
  // The radius is half the height, so both ends are full half circles.
  EXPECT_NEAR(total(RoundedRectMask(150, 52, 26)), 150.0 * 52 - (4 - pi) * 26 * 26, 1.0);
  EXPECT_NEAR(total(EllipseMask(62, 62)), pi * 31 * 31, 1.0);
  EXPECT_NEAR(total(EllipseMask(45, 20)), pi * 22.5 * 10, 1.0);
  // A side of zero gives an empty mask, not a failure.
  EXPECT_TRUE(RoundedRectMask(0, 10, 3).empty());
  EXPECT_TRUE(EllipseMask(10, 0).empty());
}

// Shapes drawn from their distance to the edge, against fine sampling of an
// inside test of the same figure: every pixel within a tenth of its share
// (corners come out a little rounder), the whole area the same.
TEST(ShapeMaskTest, ShapesAreCoveredByHowFarEachPixelLiesInside) {
  constexpr float kPi = std::numbers::pi_v<float>;
  // The inside test repeats the shape's numbers by hand and uses none of the shape code, so a
  // change to one of them has to be made in the other too.
  struct Case {
    const char* what;
    Shape shape;
    std::function<bool(double, double)> inside;  // in the picture's frame
  };
  const Case cases[] = {
      {"disc", Disc({0.2f, -0.1f}, 0.6f), [](double x, double y) { return std::hypot(x - 0.2, y + 0.1) <= 0.6; }},
      {"triangle", Polygon({{-0.8f, -0.7f}, {0.8f, -0.7f}, {0, 0.8f}}),
       [](double x, double y) { return y >= -0.7 && y <= 0.8 && std::abs(x) <= 0.8 * (0.8 - y) / 1.5; }},
      {"ring", Minus(Disc({0, 0}, 0.9f), Disc({0, 0}, 0.5f)),
       [](double x, double y) { return std::hypot(x, y) <= 0.9 && std::hypot(x, y) > 0.5; }},
      {"upper half ring", Arc({0, 0}, 0.6f, 0.3f, 0, kPi),
       [](double x, double y) { return y >= 0 && std::abs(std::hypot(x, y) - 0.6) <= 0.15; }},
      {"stroke", Capsule({-0.6f, -0.5f}, {0.6f, 0.5f}, 0.15f),
       [](double x, double y) {
         // Projects the point onto the segment, as a fraction of its length. The clamp keeps it
         // between the end points, which makes the ends round. The origin gives 1.22 / 2.44 = 0.5,
         // the middle of the stroke.
         const double t = std::clamp(((x + 0.6) * 1.2 + (y + 0.5) * 1.0) / (1.2 * 1.2 + 1.0), 0.0, 1.0);
         return std::hypot(x - (-0.6 + 1.2 * t), y - (-0.5 + 1.0 * t)) <= 0.15;
       }},
      {"rounded box", RoundedBox({-0.7f, -0.4f}, {0.7f, 0.4f}, 0.2f),
       [](double x, double y) {
         // The core box is the outer one less the corner radius: 0.7 - 0.2 = 0.5 across and 0.4 -
         // 0.2 = 0.2 up.
         const double cx = std::clamp(x, -0.5, 0.5), cy = std::clamp(y, -0.2, 0.2);
         return std::hypot(x - cx, y - cy) <= 0.2;
       }},
      {"union", Union({Disc({-0.4f, 0}, 0.35f), Disc({0.4f, 0}, 0.35f)}),
       [](double x, double y) { return std::hypot(x + 0.4, y) <= 0.35 || std::hypot(x - 0.4, y) <= 0.35; }},
  };
  // The frame runs from -1 to 1 on both axes, so each pixel is 0.05 wide.
  constexpr int kSize = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> mask = ShapeMask(kSize, kSize, c.shape);
    ASSERT_EQ(mask.size(), static_cast<std::size_t>(kSize * kSize));
    double drawn = 0, sampled = 0;
    int worst = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel (x, y) spans this part of the frame (y up).
        const double x0 = 2.0 * x / kSize - 1, x1 = 2.0 * (x + 1) / kSize - 1;
        // Rows count downward while the frame's y points up, so row 0 spans y from 0.95 to 1.
        const double y1 = 1 - 2.0 * y / kSize, y0 = 1 - 2.0 * (y + 1) / kSize;
        const double share = Sampled(x0, x1, y0, y1, 32, c.inside);
        const int a = mask[static_cast<std::size_t>(y * kSize + x)];
        worst = std::max(worst, std::abs(a - static_cast<int>(std::lround(share * 255))));
        drawn += a / 255.0;
        sampled += share;
      }
    EXPECT_LE(worst, 24) << "a pixel far from its share";
    // One percent of the area plus one pixel. The disc of radius 0.6 covers about 452 pixels and
    // may differ by about 5.5, which catches small errors that all lean the same way and pass the
    // check per pixel.
    EXPECT_NEAR(drawn, sampled, 0.01 * sampled + 1.0) << "the area differs";
  }
}

}  // namespace
}  // namespace numbricks::art
