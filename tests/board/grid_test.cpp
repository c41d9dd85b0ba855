/*
 * Exercises a two-dimensional grid addressed column first, then row, through brackets, At and the
 * call operator. The tests fill or build small grids and read them back, mostly with unequal width
 * and height so that mixed-up axes cannot pass unnoticed. They also pin value semantics: a copy
 * owns its cells and equality compares contents. Sizes below zero count as zero.
 */
#include "board/grid.h"

#include <gtest/gtest.h>

namespace numbricks {
namespace {

// Every cell gets a value that encodes its own coordinates, so a swapped or
// shifted index shows up as a wrong value.
int Code(int x, int y) { return x * 100 + y; }

TEST(Grid, FreshGridHasSizeAndDefaultElements) {
  Grid<int*> grid(3, 5);
  EXPECT_EQ(grid.Width(), 3);
  EXPECT_EQ(grid.Height(), 5);
  EXPECT_EQ(grid.Size(), (Coords{3, 5}));
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_EQ(grid[x][y], nullptr) << x << "," << y;
}

TEST(Grid, IndexFormsAddressTheSameCellOnANonSquareGrid) {
  Grid<int> grid(Coords{3, 5});
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 5; ++y) grid[x][y] = Code(x, y);
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 5; ++y) {
      EXPECT_EQ(grid.At({x, y}), Code(x, y));
      EXPECT_EQ(grid({x, y}), Code(x, y));
      const Grid<int>& view = grid;
      EXPECT_EQ(view[x][y], Code(x, y));
      EXPECT_EQ(view.At({x, y}), Code(x, y));
    }
  }
  // Writes through At must reach the cell that brackets read, and leave its neighbour (2, 3) at
  // 203.
  grid.At({2, 4}) = -1;
  EXPECT_EQ(grid[2][4], -1);
  EXPECT_EQ(grid[2][3], Code(2, 3));
}

TEST(Grid, ContainsExactlyTheCellsOfTheBoard) {
  // Were width and height swapped, {3, 0} would count as outside and {0, 2} as inside.
  const Grid<int> grid(4, 2);
  const struct {
    Coords cell;
    bool inside;
  } cases[] = {
      {{0, 0}, true},   {{3, 1}, true},   {{3, 0}, true},  {{0, 1}, true},  {{-1, 0}, false},
      {{0, -1}, false}, {{4, 0}, false},  {{0, 2}, false}, {{4, 2}, false}, {{1, 4}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(grid.Contains(c.cell), c.inside) << c.cell.x << "," << c.cell.y;
}

TEST(Grid, CopiesAreIndependent) {
  Grid<int> original(2, 2);
  original[1][0] = 7;
  Grid<int> copy = original;
  EXPECT_EQ(copy, original);
  copy[1][0] = 8;
  copy[0][1] = 9;
  EXPECT_EQ(original[1][0], 7);
  EXPECT_EQ(original[0][1], 0);
  EXPECT_NE(copy, original);

  original = copy;
  EXPECT_EQ(original[0][1], 9);
}

TEST(Grid, EmptyAndNegativeSizesHoldNoCell) {
  const Grid<int> empty;
  EXPECT_EQ(empty.Size(), (Coords{0, 0}));
  EXPECT_FALSE(empty.Contains({0, 0}));

  // Each axis is clamped by itself: the width becomes 0 while the height stays 4.
  const Grid<int> negative(-3, 4);
  EXPECT_EQ(negative.Width(), 0);
  EXPECT_EQ(negative.Height(), 4);
  EXPECT_FALSE(negative.Contains({0, 0}));
}

TEST(Grid, BoolCellsAreWritable) {
  Grid<bool> marks(3, 3);
  marks[1][2] = true;
  marks.At({2, 1}) = true;
  EXPECT_TRUE(marks[1][2]);
  EXPECT_TRUE(marks[2][1]);
  EXPECT_FALSE(marks[1][1]);
}

}  // namespace
}  // namespace numbricks
