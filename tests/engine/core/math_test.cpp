// Math helpers and the random source.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <map>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace {

// Checks the number helpers against tables of inputs and exact results, with most entries at ties,
// limits and negative values. The random source is then sampled many times for its bounds, its
// spread and its repeatability. Fixed seeds make those runs the same each time, so the statistical
// limits cannot fail by chance from one run to the next.
TEST(MathTest, RoundToIntSendsHalvesToTheEvenInteger) {
  const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0},
                                         {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
  for (auto [value, expected] : cases) EXPECT_EQ(engine::mathf::RoundToInt(value), expected) << value;
}

// A logarithm of 0 is minus infinity, and saved values may be anything: the
// result stays an int instead of being undefined.
TEST(MathTest, RoundToIntStopsAtTheIntRangeAndTakesNanAsZero) {
  const float inf = std::numeric_limits<float>::infinity();
  // 3e9 lies beyond the largest int, about 2.147e9, where a plain cast from float would be
  // undefined.
  const std::pair<float, int> cases[] = {{inf, INT_MAX}, {-inf, INT_MIN}, {std::nanf(""), 0},
                                         {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {engine::mathf::Log(0, 2), INT_MIN}};
  for (auto [value, expected] : cases) EXPECT_EQ(engine::mathf::RoundToInt(value), expected) << value;
}

// A computed logarithm may land just beside the whole number, so it is compared after rounding.
TEST(MathTest, LogarithmInBaseTwoOfPowersRoundsToTheExponent) {
  for (int k = 0; k < 20; ++k)
    EXPECT_EQ(engine::mathf::RoundToInt(engine::mathf::Log(static_cast<float>(1 << k), 2)), k);
}

// Ties go up: 3 is as far from 2 as from 4 and gives 4. 1500 is 476 above 1024 but 548 below 2048,
// so it goes down. 0 gives 1, the smallest result.
TEST(MathTest, ClosestPowerOfTwo) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 4}, {6, 8}, {7, 8}, {12, 16},
                                       {100, 128}, {1024, 1024}, {1500, 1024}, {1600, 2048}};
  for (auto [value, expected] : cases) EXPECT_EQ(engine::mathf::ClosestPowerOfTwo(value), expected) << value;
}

TEST(MathTest, ClampAndIndexHelpers) {
  EXPECT_EQ(engine::mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(engine::mathf::Clamp(-1, 0, 3), 0);
  EXPECT_EQ(engine::mathf::ClampIndex(12, 10), 9);
  EXPECT_EQ(engine::mathf::ClampIndex(-3, 10), 0);
  EXPECT_EQ(engine::mathf::Repeat(12, 10), 2);
  // Wraps into 0 to 9, unlike the % operator, which would give -1.
  EXPECT_EQ(engine::mathf::Repeat(-1, 10), 9);
}

TEST(MathTest, ColoursWriteAsHex) {
  EXPECT_EQ(engine::Rgba::Hex(0x12AB34).ToHex(), "#12AB34FF");
  // Half of 255 is 127.5, which rounds up to 128, hex 80.
  EXPECT_EQ((engine::Rgba{1, 0, 0, 0.5f}).ToHex(), "#FF000080");
}

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndReachEveryValue) {
  engine::Random random(7);
  std::map<int, int> seen;
  for (int i = 0; i < 4000; ++i) ++seen[random.Range(0, 4)];
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen.begin()->first, 0);
  EXPECT_EQ(seen.rbegin()->first, 3);
  // 4000 draws over four values average 1000 each; 850 leaves room for chance.
  for (auto [value, count] : seen) EXPECT_GT(count, 850) << value;
  EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(RandomTest, FloatRangesStayInsideBothBounds) {
  engine::Random random(3);
  float low = 1, high = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = random.Range(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  EXPECT_EQ(random.Range(0.8f, 0.8f), 0.8f);
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
  engine::Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One difference in fifty is enough, since single draws of different seeds may coincide.
    differs = differs || x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
