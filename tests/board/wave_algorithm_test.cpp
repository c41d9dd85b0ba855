#include "board/wave_algorithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/grid.h"
#include "support/coords_printing.h"
#include "engine/core/random.h"

namespace numbricks {
namespace {

// Cells hold a brick number; 0 is an empty cell.
using Board = Grid<int>;

enum class Layout { Square, Hexagonal };

auto NeighboursOf(const Board& board, Layout layout) {
  return [&board, layout](Coords c) {
    return layout == Layout::Square ? SquareAdjacentCoords(c, board.Width(), board.Height())
                                    : HexagonalAdjacentCoords(c, board.Width(), board.Height());
  };
}

const auto kEmpty = [](int number) { return number == 0; };

auto Equals(int number) {
  return [number](int cell) { return cell == number; };
}

std::string Describe(Coords c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

bool Adjacent(const Board& board, Layout layout, Coords a, Coords b) {
  const std::vector<Coords> around = NeighboursOf(board, layout)(a);
  return std::find(around.begin(), around.end(), b) != around.end();
}

// Fewest steps from start to every cell through cells accepted by enterable,
// written independently of the code under test: relaxation until nothing
// changes. -1 marks a cell that cannot be reached.
template <class Enterable>
Grid<int> Distances(const Board& board, Layout layout, Coords start, Enterable enterable) {
  Grid<int> distance(board.Size());
  for (int x = 0; x < board.Width(); ++x)
    for (int y = 0; y < board.Height(); ++y) distance[x][y] = -1;
  distance.At(start) = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int x = 0; x < board.Width(); ++x) {
      for (int y = 0; y < board.Height(); ++y) {
        if (distance[x][y] < 0) continue;
        for (Coords n : NeighboursOf(board, layout)({x, y})) {
          if (!enterable(board.At(n))) continue;
          if (distance.At(n) < 0 || distance.At(n) > distance[x][y] + 1) {
            distance.At(n) = distance[x][y] + 1;
            changed = true;
          }
        }
      }
    }
  }
  return distance;
}

Board RandomBoard(int width, int height, engine::Random& random, int numbers, int emptyPercent) {
  Board board(width, height);
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) board[x][y] = random.Range(0, 100) < emptyPercent ? 0 : random.Range(1, numbers + 1);
  return board;
}

// ---------------------------------------------------------------- GetArea

TEST(WaveArea, OpenSquareBoardIsListedInBreadthFirstNeighbourOrder) {
  const Board board(3, 3);
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {1, 1}, NeighboursOf(board, Layout::Square), kEmpty),
            (std::vector<Coords>{{1, 1}, {1, 2}, {1, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}, {0, 0}, {2, 0}}));
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {0, 0}, NeighboursOf(board, Layout::Square), kEmpty),
            (std::vector<Coords>{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}, {1, 2}, {2, 1}, {2, 2}}));
}

TEST(WaveArea, StartComesFirstWhetherOrNotItMatches) {
  Board board(3, 3);
  board[1][1] = 5;
  board[0][0] = 5;  // Diagonal only: not connected on a square board.
  board[2][1] = 7;
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {1, 1}, NeighboursOf(board, Layout::Square), Equals(5)),
            (std::vector<Coords>{{1, 1}}));
  // The start holds 5 but the group asked for is the 7s around it.
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {1, 1}, NeighboursOf(board, Layout::Square), Equals(7)),
            (std::vector<Coords>{{1, 1}, {2, 1}}));
}

TEST(WaveArea, HexagonalDiagonalsJoinGroups) {
  Board board(5, 6);
  board[1][0] = 3;
  board[2][1] = 3;  // Upper-right diagonal of odd column 1.
  board[3][0] = 3;  // Lower-right diagonal of even column 2.
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {1, 0}, NeighboursOf(board, Layout::Hexagonal), Equals(3)),
            (std::vector<Coords>{{1, 0}, {2, 1}, {3, 0}}));
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {1, 0}, NeighboursOf(board, Layout::Square), Equals(3)),
            (std::vector<Coords>{{1, 0}}));
}

// A cell listed by several accepted cells (the far corner of a block, every
// cell of a ring) must still appear once.
TEST(WaveArea, NeverListsACellTwice) {
  Board board(4, 4);
  for (Coords c : {Coords{0, 0}, Coords{0, 1}, Coords{1, 0}, Coords{1, 1}}) board.At(c) = 2;
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {0, 0}, NeighboursOf(board, Layout::Square), Equals(2)),
            (std::vector<Coords>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

  Board ring(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) ring[x][y] = (x == 1 && y == 1) ? 0 : 4;
  EXPECT_EQ(WaveAlgorithm::GetArea(ring, {0, 0}, NeighboursOf(ring, Layout::Square), Equals(4)),
            (std::vector<Coords>{{0, 0}, {0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}, {2, 1}, {2, 2}}));
}

// On random boards the area is exactly the connected component of the start,
// once each, with distances from the start never decreasing along the list.
TEST(WaveArea, MatchesTheConnectedComponentOnRandomBoards) {
  engine::Random random(20240611);
  for (Layout layout : {Layout::Square, Layout::Hexagonal}) {
    for (int round = 0; round < 200; ++round) {
      const Board board = RandomBoard(9, 9, random, 3, 20);
      const Coords start{random.Range(0, 9), random.Range(0, 9)};
      const auto same = Equals(board.At(start));
      SCOPED_TRACE("round " + std::to_string(round) + " start " + Describe(start));

      const std::vector<Coords> area = WaveAlgorithm::GetArea(board, start, NeighboursOf(board, layout), same);
      const Grid<int> distance = Distances(board, layout, start, same);

      ASSERT_FALSE(area.empty());
      EXPECT_EQ(area.front(), start);
      std::size_t component = 0;
      for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) component += distance[x][y] >= 0;
      EXPECT_EQ(area.size(), component);
      for (std::size_t i = 0; i < area.size(); ++i) {
        EXPECT_GE(distance.At(area[i]), 0) << Describe(area[i]) << " is not connected";
        EXPECT_EQ(std::count(area.begin(), area.end(), area[i]), 1) << Describe(area[i]);
        if (i > 0) {
          EXPECT_LE(distance.At(area[i - 1]), distance.At(area[i]));
        }
      }
    }
  }
}

// ---------------------------------------------------------------- GetPath

struct PathCase {
  const char* name;
  Layout layout;
  Coords size;
  std::vector<Coords> occupied;
  Coords start;
  Coords end;
  std::vector<Coords> expected;
};

class WavePath : public testing::TestWithParam<PathCase> {};

TEST_P(WavePath, FindsTheFirstDiscoveredShortestPath) {
  const PathCase& c = GetParam();
  Board board(c.size);
  for (Coords cell : c.occupied) board.At(cell) = 1;
  EXPECT_EQ(WaveAlgorithm::GetPath(board, c.start, c.end, NeighboursOf(board, c.layout), kEmpty), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WavePath,
    testing::Values(
        // Up is tried before right, so the path climbs first.
        PathCase{"UpBeforeRight", Layout::Square, {3, 3}, {{0, 0}}, {0, 0}, {2, 2},
                 {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
        // Down is tried before left, so the path descends first.
        PathCase{"DownBeforeLeft", Layout::Square, {3, 3}, {{2, 2}}, {2, 2}, {0, 0},
                 {{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}},
        PathCase{"AroundAWall", Layout::Square, {3, 3}, {{0, 0}, {1, 0}, {1, 1}}, {0, 0}, {2, 0},
                 {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}}},
        PathCase{"NextCell", Layout::Square, {3, 3}, {{1, 1}}, {1, 1}, {2, 1}, {{1, 1}, {2, 1}}},
        // The start is never tested, even when it is occupied and is the end.
        PathCase{"StartIsEnd", Layout::Square, {3, 3}, {{1, 1}}, {1, 1}, {1, 1}, {{1, 1}}},
        PathCase{"StartIsEndOnAFullBoard", Layout::Square, {2, 2}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {0, 0}, {0, 0},
                 {{0, 0}}},
        // The end has to be enterable to be reached at all.
        PathCase{"EndOccupiedNextToStart", Layout::Square, {3, 3}, {{0, 0}, {1, 0}}, {0, 0}, {1, 0}, {}},
        PathCase{"WalledOff", Layout::Square, {3, 3}, {{0, 0}, {1, 0}, {1, 1}, {1, 2}}, {0, 0}, {2, 2}, {}},
        PathCase{"HexDiagonalIsOneStep", Layout::Hexagonal, {5, 6}, {{1, 0}}, {1, 0}, {2, 1}, {{1, 0}, {2, 1}}},
        PathCase{"HexUsesOddColumnDiagonals", Layout::Hexagonal, {5, 6}, {{0, 0}}, {0, 0}, {2, 1},
                 {{0, 0}, {1, 0}, {2, 1}}},
        // A bottom cell of an even column has no diagonals; both its neighbours are taken.
        PathCase{"HexDiagonalGap", Layout::Hexagonal, {5, 6}, {{0, 1}, {1, 1}, {1, 0}, {2, 0}}, {0, 0}, {2, 1}, {}}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Paths on random boards: consecutive cells are neighbours, every cell after
// the start is enterable, no cell repeats, and the length is the independent
// breadth-first distance plus one; no path exactly when none exists.
TEST(WavePathProperty, PathsAreValidAndShortest) {
  engine::Random random(777);
  for (Layout layout : {Layout::Square, Layout::Hexagonal}) {
    for (int emptyPercent : {100, 70, 50}) {
      for (int round = 0; round < 150; ++round) {
        const Board board = RandomBoard(9, 9, random, 5, emptyPercent);
        const Coords start{random.Range(0, 9), random.Range(0, 9)};
        const Coords end{random.Range(0, 9), random.Range(0, 9)};
        SCOPED_TRACE("empty " + std::to_string(emptyPercent) + "% " + Describe(start) + " -> " + Describe(end));

        const std::vector<Coords> path =
            WaveAlgorithm::GetPath(board, start, end, NeighboursOf(board, layout), kEmpty);
        const int distance = Distances(board, layout, start, kEmpty).At(end);

        if (distance < 0) {
          EXPECT_TRUE(path.empty());
          continue;
        }
        ASSERT_EQ(path.size(), static_cast<std::size_t>(distance) + 1);
        EXPECT_EQ(path.front(), start);
        EXPECT_EQ(path.back(), end);
        for (std::size_t i = 1; i < path.size(); ++i) {
          EXPECT_TRUE(Adjacent(board, layout, path[i - 1], path[i])) << Describe(path[i - 1]) << Describe(path[i]);
          EXPECT_EQ(board.At(path[i]), 0) << Describe(path[i]) << " is occupied";
          EXPECT_EQ(std::count(path.begin(), path.end(), path[i]), 1) << Describe(path[i]);
        }
      }
    }
  }
}

// ------------------------------------------------------ neighbour functions

// A neighbour function that strays off the grid must not make the search read
// outside it; cells past the edge are treated as not enterable.
TEST(WaveAlgorithm, IgnoresNeighboursOutsideTheGrid) {
  const Board board(2, 1);
  const auto everyDirection = [](Coords c) {
    return std::vector<Coords>{{c.x - 1, c.y}, {c.x, c.y + 1}, {c.x + 1, c.y}, {c.x, c.y - 1}};
  };
  EXPECT_EQ(WaveAlgorithm::GetArea(board, {0, 0}, everyDirection, kEmpty), (std::vector<Coords>{{0, 0}, {1, 0}}));
  EXPECT_EQ(WaveAlgorithm::GetPath(board, {0, 0}, {1, 0}, everyDirection, kEmpty),
            (std::vector<Coords>{{0, 0}, {1, 0}}));
  EXPECT_TRUE(WaveAlgorithm::GetPath(board, {0, 0}, {3, 0}, everyDirection, kEmpty).empty());
}

// Grids of plain pointers, as the game modes keep, work with the same calls.
TEST(WaveAlgorithm, WorksOnGridsOfBrickPointers) {
  struct Brick {
    int number;
  };
  Brick two{2};
  Brick alsoTwo{2};
  Brick four{4};
  Grid<Brick*> field(3, 1);
  field[0][0] = &two;
  field[1][0] = &alsoTwo;
  field[2][0] = &four;
  const auto neighbours = [&field](Coords c) { return SquareAdjacentCoords(c, field.Width(), field.Height()); };
  const auto holdsTwo = [](const Brick* b) { return b != nullptr && b->number == 2; };
  EXPECT_EQ(WaveAlgorithm::GetArea(field, {0, 0}, neighbours, holdsTwo), (std::vector<Coords>{{0, 0}, {1, 0}}));
  const auto isEmpty = [](const Brick* b) { return b == nullptr; };
  field[1][0] = nullptr;
  EXPECT_EQ(WaveAlgorithm::GetPath(field, {0, 0}, {1, 0}, neighbours, isEmpty),
            (std::vector<Coords>{{0, 0}, {1, 0}}));
}

}  // namespace
}  // namespace numbricks
