#include "themes/color_table.h"

#include <gtest/gtest.h>

namespace numbricks {
namespace {

TEST(ColorTable, InsideTheTableAnIndexIsItsOwnEntryPastItTheLastBelowItTheFirst) {
  struct Case {
    int index, count, expected;
  };
  const Case cases[] = {
      {0, 14, 0},  {13, 14, 13}, {14, 14, 13}, {20, 14, 13}, {1000, 14, 13}, {-3, 14, 0},
      {18, 18, 17}, {27, 18, 17}, {5, 1, 0},    {3, 2, 1},    {4, 3, 2},       {5, 3, 2},
      {0, 0, 0},   {9, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TableEntry(c.index, c.count), c.expected) << "index " << c.index << " of " << c.count;
}

// However high the numbers go, none past the table's end comes round to the
// entry of a number the table holds below its last.
TEST(ColorTable, NoIndexPastTheEndTakesTheEntryOfASmallerNumber) {
  for (int count : {2, 7, 14, 18})
    for (int index = count; index < 4 * count; ++index)
      EXPECT_EQ(TableEntry(index, count), count - 1) << "index " << index << " of " << count;
}

}  // namespace
}  // namespace numbricks
