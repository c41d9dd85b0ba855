// Cost of the wave search on a 9 by 9 lines board that is half full of
// random numbers: the shortest path a moving brick takes, and the group a
// landing brick measures.

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "board/board_geometry.h"
#include "board/grid.h"
#include "board/wave_algorithm.h"
#include "engine/core/random.h"

namespace numbricks {
namespace {

constexpr int kSide = 9;
constexpr int kNumbers = 3;

// 0 marks an empty cell. Exactly half of the cells (rounded down) hold a
// number from 1 to kNumbers, so equal neighbours form groups worth measuring.
Grid<int> HalfFullBoard(engine::Random& random) {
  Grid<int> board(kSide, kSide);
  std::vector<Coords> cells;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) cells.push_back({x, y});
  for (int filled = 0; filled < kSide * kSide / 2; ++filled) {
    const int pick = random.Range(filled, static_cast<int>(cells.size()));
    std::swap(cells[filled], cells[pick]);
    board.At(cells[filled]) = random.Range(1, kNumbers + 1);
  }
  return board;
}

std::vector<Coords> CellsWhere(const Grid<int>& board, bool empty) {
  std::vector<Coords> cells;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y)
      if ((board[x][y] == 0) == empty) cells.push_back({x, y});
  return cells;
}

auto SquareNeighbours(const Grid<int>& board) {
  return [&board](Coords c) { return SquareAdjacentCoords(c, board.Width(), board.Height()); };
}

// Paths from a random brick to a random empty cell; some of them are
// unreachable, which is the search's worst case (it floods the whole region).
void BM_GetPath(benchmark::State& state) {
  engine::Random random(42);
  const Grid<int> board = HalfFullBoard(random);
  const std::vector<Coords> bricks = CellsWhere(board, false);
  const std::vector<Coords> empties = CellsWhere(board, true);
  const auto isEmpty = [](int cell) { return cell == 0; };
  std::size_t found = 0;
  for (auto _ : state) {
    const Coords from = bricks[static_cast<std::size_t>(random.Range(0, static_cast<int>(bricks.size())))];
    const Coords to = empties[static_cast<std::size_t>(random.Range(0, static_cast<int>(empties.size())))];
    std::vector<Coords> path = WaveAlgorithm::GetPath(board, from, to, SquareNeighbours(board), isEmpty);
    found += !path.empty();
    benchmark::DoNotOptimize(path);
  }
  state.counters["reached"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GetPath);

// The longest search on an empty board: the wave floods nearly every cell
// before the opposite corner leaves the queue.
void BM_GetPathOpenBoardCornerToCorner(benchmark::State& state) {
  const Grid<int> board(kSide, kSide);
  const auto isEmpty = [](int cell) { return cell == 0; };
  for (auto _ : state) {
    std::vector<Coords> path =
        WaveAlgorithm::GetPath(board, {0, 0}, {kSide - 1, kSide - 1}, SquareNeighbours(board), isEmpty);
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_GetPathOpenBoardCornerToCorner);

// Groups of equal numbers around a random brick, as measured after every landing.
void BM_GetArea(benchmark::State& state) {
  engine::Random random(7);
  const Grid<int> board = HalfFullBoard(random);
  const std::vector<Coords> bricks = CellsWhere(board, false);
  std::size_t listed = 0;
  for (auto _ : state) {
    const Coords start = bricks[static_cast<std::size_t>(random.Range(0, static_cast<int>(bricks.size())))];
    const int number = board.At(start);
    std::vector<Coords> area =
        WaveAlgorithm::GetArea(board, start, SquareNeighbours(board), [number](int cell) { return cell == number; });
    listed += area.size();
    benchmark::DoNotOptimize(area);
  }
  state.counters["cells"] = benchmark::Counter(static_cast<double>(listed) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GetArea);

// The largest group a board can hold: every cell, so the linear membership
// scan is at its most expensive.
void BM_GetAreaFullBoardOneGroup(benchmark::State& state) {
  const Grid<int> board(kSide, kSide);
  for (auto _ : state) {
    std::vector<Coords> area =
        WaveAlgorithm::GetArea(board, {kSide / 2, kSide / 2}, SquareNeighbours(board), [](int cell) { return cell == 0; });
    benchmark::DoNotOptimize(area);
  }
}
BENCHMARK(BM_GetAreaFullBoardOneGroup);

}  // namespace
}  // namespace numbricks

BENCHMARK_MAIN();
