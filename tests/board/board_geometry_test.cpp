#include "board/board_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/coords_printing.h"

namespace numbricks {
namespace {

std::string Describe(Coords c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

struct NeighbourCase {
  Coords cell;
  std::vector<Coords> expected;
};

TEST(BoardGeometry, SquareNeighboursOn9x9ComeUpDownLeftRight) {
  const NeighbourCase cases[] = {
      {{0, 0}, {{0, 1}, {1, 0}}},
      {{4, 4}, {{4, 5}, {4, 3}, {3, 4}, {5, 4}}},
      {{8, 8}, {{8, 7}, {7, 8}}},
      {{0, 8}, {{0, 7}, {1, 8}}},
      {{8, 0}, {{8, 1}, {7, 0}}},
      {{4, 0}, {{4, 1}, {3, 0}, {5, 0}}},
      {{0, 4}, {{0, 5}, {0, 3}, {1, 4}}},
      {{8, 4}, {{8, 5}, {8, 3}, {7, 4}}},
  };
  for (const auto& c : cases) EXPECT_EQ(SquareAdjacentCoords(c.cell, 9, 9), c.expected) << Describe(c.cell);
}

TEST(BoardGeometry, SquareNeighboursOnDegenerateBoards) {
  EXPECT_TRUE(SquareAdjacentCoords({0, 0}, 1, 1).empty());
  EXPECT_TRUE(HexagonalAdjacentCoords({0, 0}, 1, 1).empty());
  // A single column has only vertical neighbours, a single row only horizontal ones.
  EXPECT_EQ(SquareAdjacentCoords({0, 1}, 1, 3), (std::vector<Coords>{{0, 2}, {0, 0}}));
  EXPECT_EQ(SquareAdjacentCoords({1, 0}, 3, 1), (std::vector<Coords>{{0, 0}, {2, 0}}));
}

TEST(BoardGeometry, HexagonalNeighboursOn5x6AddDiagonalsByColumnParity) {
  const NeighbourCase cases[] = {
      {{0, 0}, {{0, 1}, {1, 0}}},
      {{1, 0}, {{1, 1}, {0, 0}, {2, 0}, {0, 1}, {2, 1}}},
      {{2, 3}, {{2, 4}, {2, 2}, {1, 3}, {3, 3}, {1, 2}, {3, 2}}},
      {{4, 5}, {{4, 4}, {3, 5}, {3, 4}}},
      {{3, 2}, {{3, 3}, {3, 1}, {2, 2}, {4, 2}, {2, 3}, {4, 3}}},
      // Top of an odd column: its diagonals would be above the board.
      {{1, 5}, {{1, 4}, {0, 5}, {2, 5}}},
      // Bottom of an even column: its diagonals would be below the board.
      {{2, 0}, {{2, 1}, {1, 0}, {3, 0}}},
      // Last column is even on a 5-wide board: only the left diagonal exists.
      {{4, 2}, {{4, 3}, {4, 1}, {3, 2}, {3, 1}}},
  };
  for (const auto& c : cases) EXPECT_EQ(HexagonalAdjacentCoords(c.cell, 5, 6), c.expected) << Describe(c.cell);
}

// Adjacency on a board must be a symmetric relation of distinct cells on the
// board, or searches would find one-way paths; a wrong parity rule breaks it.
TEST(BoardGeometry, EveryLayoutGivesSymmetricInBoardNeighbours) {
  using Layout = std::vector<Coords> (*)(Coords, int, int);
  const struct {
    const char* name;
    Layout layout;
    int width;
    int height;
    std::size_t maxNeighbours;
  } layouts[] = {
      {"square 9x9", &SquareAdjacentCoords, 9, 9, 4},
      {"square 4x7", &SquareAdjacentCoords, 4, 7, 4},
      {"hexagonal 5x6", &HexagonalAdjacentCoords, 5, 6, 6},
      {"hexagonal 6x5", &HexagonalAdjacentCoords, 6, 5, 6},
  };
  for (const auto& l : layouts) {
    for (int x = 0; x < l.width; ++x) {
      for (int y = 0; y < l.height; ++y) {
        const Coords cell{x, y};
        const std::vector<Coords> around = l.layout(cell, l.width, l.height);
        SCOPED_TRACE(std::string(l.name) + " " + Describe(cell));
        EXPECT_LE(around.size(), l.maxNeighbours);
        for (std::size_t i = 0; i < around.size(); ++i) {
          const Coords n = around[i];
          EXPECT_TRUE(n.x >= 0 && n.x < l.width && n.y >= 0 && n.y < l.height) << Describe(n);
          EXPECT_NE(n, cell);
          EXPECT_EQ(std::count(around.begin(), around.end(), n), 1) << Describe(n);
          const std::vector<Coords> back = l.layout(n, l.width, l.height);
          EXPECT_NE(std::find(back.begin(), back.end(), cell), back.end()) << "not symmetric with " << Describe(n);
        }
      }
    }
  }
}

struct PositionCase {
  engine::Vec2 cell;
  engine::Vec2 expected;
};

void ExpectPositions(engine::Vec2 (*position)(engine::Vec2, engine::Vec2, Coords, engine::Vec2), engine::Vec2 rect,
                     Coords count, engine::Vec2 pivot, const std::vector<PositionCase>& cases) {
  for (const auto& c : cases) {
    const engine::Vec2 got = position(c.cell, rect, count, pivot);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << "cell " << c.cell.x << "," << c.cell.y;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << "cell " << c.cell.x << "," << c.cell.y;
  }
}

TEST(BoardGeometry, SquarePositionIsTheCellPlusPivotFraction) {
  ExpectPositions(&SquareBrickPosition, {900, 900}, {9, 9}, {0.5f, 0.5f},
                  {
                      {{0, 0}, {50, 50}},
                      {{8, 0}, {850, 50}},
                      {{2, 3}, {250, 350}},
                      {{8, 8}, {850, 850}},
                      // Fractional and above-the-board rows, as a falling brick asks for.
                      {{2, 9.5f}, {250, 1000}},
                      {{-1, 0}, {-50, 50}},
                  });
  ExpectPositions(&SquareBrickPosition, {900, 900}, {9, 9}, {0, 0}, {{{1, 1}, {100, 100}}, {{0, 0}, {0, 0}}});
  ExpectPositions(&SquareBrickPosition, {900, 900}, {9, 9}, {1, 1}, {{{0, 0}, {100, 100}}});
  // Width and height of cells come from their own axes.
  ExpectPositions(&SquareBrickPosition, {400, 900}, {4, 9}, {0.5f, 0.5f}, {{{1, 2}, {150, 250}}});
  ExpectPositions(&SquareBrickPosition, {400, 300}, {8, 3}, {0.25f, 0.75f}, {{{3, 1}, {162.5f, 175}}});
}

TEST(BoardGeometry, HexagonalPositionRaisesOddColumnsByHalfACell) {
  ExpectPositions(&HexagonalBrickPosition, {500, 650}, {5, 6}, {0.5f, 0.5f},
                  {
                      {{0, 0}, {50, 50}},
                      {{1, 0}, {150, 100}},
                      {{1, 5}, {150, 600}},
                      {{4, 5}, {450, 550}},
                      {{3, 2}, {350, 300}},
                      // Negative odd columns keep a remainder of -1 and stay down.
                      {{-1, 0}, {-50, 50}},
                      {{-3, 2}, {-250, 250}},
                      // The column is rounded with halves to even before its parity is taken.
                      {{0.5f, 0}, {100, 50}},
                      {{1.5f, 0}, {200, 50}},
                      {{2.5f, 0}, {300, 50}},
                      {{1.4f, 0}, {190, 100}},
                      {{0.6f, 1}, {110, 200}},
                      // Rows above the board move by whole cells on top of the raise.
                      {{1, 6.5f}, {150, 750}},
                  });
  // With pivot (0, 0) the top cell of an odd column ends at the top edge.
  ExpectPositions(&HexagonalBrickPosition, {500, 650}, {5, 6}, {0, 0}, {{{1, 5}, {100, 550}}, {{0, 5}, {0, 500}}});
}

}  // namespace
}  // namespace numbricks
