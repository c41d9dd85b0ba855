/*
 * Checks LadderSize, which rounds a picture size up to a step on a ladder with kRungsPerOctave
 * steps per doubling, so that a growing picture needs few different sizes. The tests bound the
 * rounding from both sides, count the steps, and check that proportions and empty sizes survive.
 */
#include "engine/platform/sdl/size_ladder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::sdl {
namespace {

TEST(SizeLadder, ARungIsNeverSmallerThanThePictureAndAtMostOneRungLarger) {
  // The factor between neighbouring rungs. With 4 rungs, for example, it would be about 1.19, and
  // a side of 100 could become at most 119.
  const double rung = std::exp2(1.0 / kRungsPerOctave);
  for (int side = 1; side <= 2500; ++side) {
    const MaskSize ladder = LadderSize({side, side, 0, 0});
    ASSERT_GE(ladder.width, side);
    ASSERT_LE(ladder.width, std::ceil(side * rung)) << side;
    ASSERT_EQ(ladder.width, ladder.height);
  }
}

TEST(SizeLadder, AGrowingPictureMakesAFewSizesPerDoublingNotOnePerPixel) {
  // A brick growing from 64 to 256 pixels passes 193 exact sizes.
  std::set<int> made;
  for (int side = 64; side <= 256; ++side) made.insert(LadderSize({side, side, 0, 0}).width);
  // From 64 to 256 is two doublings, so both ends included there are 2 * kRungsPerOctave + 1
  // rungs. The lower bound guards against a ladder that is too coarse.
  EXPECT_LE(made.size(), static_cast<std::size_t>(2 * kRungsPerOctave + 1));
  EXPECT_GE(made.size(), static_cast<std::size_t>(2 * kRungsPerOctave - 1));
}

TEST(SizeLadder, TheShorterSideAndTheBordersKeepTheirProportion) {
  for (const MaskSize exact : {MaskSize{300, 100, 30, 10}, MaskSize{101, 257, 12, 12}, MaskSize{1000, 7, 0, 3}}) {
    const MaskSize ladder = LadderSize(exact);
    // Read from the longer side; the other measures must follow it within a pixel of rounding. If
    // 300x100 became 330 wide, the factor would be 1.1, the height about 110 and the borders about
    // 33 and 11.
    const double factor =
        static_cast<double>(std::max(ladder.width, ladder.height)) / std::max(exact.width, exact.height);
    EXPECT_GE(factor, 1.0);
    EXPECT_NEAR(ladder.width, exact.width * factor, 1.0);
    EXPECT_NEAR(ladder.height, exact.height * factor, 1.0);
    EXPECT_NEAR(ladder.borderX, exact.borderX * factor, 1.0);
    EXPECT_NEAR(ladder.borderY, exact.borderY * factor, 1.0);
  }
}

TEST(SizeLadder, AnEmptySizeStaysEmpty) {
  // One zero side is enough, and the other must come back as it was: 10 is not rounded up to a
  // rung.
  for (MaskSize empty : {MaskSize{0, 10, 0, 0}, MaskSize{10, 0, 0, 0}, MaskSize{0, 0, 0, 0}})
    EXPECT_EQ(LadderSize(empty), empty);
}

}  // namespace
}  // namespace engine::sdl
