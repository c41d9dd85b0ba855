#include "themes/color_table.h"

#include <gtest/gtest.h>

#include <set>

namespace numbricks {
namespace {

TEST(ColorTable, InsideTheTableAnIndexIsItsOwnEntryPastItTheUpperHalfCycles) {
  struct Case {
    int index, count, expected;
  };
  const Case cases[] = {
      {0, 14, 0},  {13, 14, 13}, {14, 14, 7}, {20, 14, 13}, {21, 14, 7},  {-3, 14, 0},
      {18, 18, 9}, {27, 18, 9},  {5, 1, 0},   {3, 2, 1},    {4, 3, 2},    {5, 3, 1},
      {0, 0, 0},   {9, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TableEntry(c.index, c.count), c.expected) << "index " << c.index << " of " << c.count;
}

// However high the numbers go, a run of them as long as the cycle shows every
// entry of the upper half once, so no two neighbours ever share a colour.
TEST(ColorTable, HighIndicesNeverSettleOnOneEntry) {
  for (int count : {2, 7, 14, 18}) {
    const int cycle = count - count / 2;
    for (int start = count; start < count + 5 * cycle; ++start) {
      std::set<int> seen;
      for (int k = start; k < start + cycle; ++k) seen.insert(TableEntry(k, count));
      EXPECT_EQ(static_cast<int>(seen.size()), cycle) << "count " << count << " from " << start;
      EXPECT_GE(*seen.begin(), count / 2);
    }
  }
}

}  // namespace
}  // namespace numbricks
