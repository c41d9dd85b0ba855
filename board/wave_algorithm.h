#pragma once
// Breadth-first wave search over a board grid: the connected group around a
// cell, and the shortest path between two cells. The board layout comes in as
// the neighbour function, whose order decides every tie between equally near
// cells; the predicate decides which cells the wave may enter.
//
// Boards hold tens of cells, so membership is a plain linear scan of what has
// been reached: quadratic in the reached cells, and no index to keep in step.

#include <algorithm>
#include <concepts>
#include <deque>
#include <queue>
#include <iterator>
#include <type_traits>
#include <vector>

#include "common/coords.h"
#include "board/grid.h"

namespace numbricks {

// Coords -> a range of Coords (in practice std::vector<Coords>), the cells
// next to a cell in the order the wave should try them.
template <class R>
concept CoordsRange = requires(R& cells) {
  { *std::begin(cells) } -> std::convertible_to<Coords>;
  std::end(cells);
};
template <class F>
concept NeighbourFunction = std::invocable<F&, Coords> && CoordsRange<std::invoke_result_t<F&, Coords>>;

template <class P, class T>
concept CellPredicate = std::predicate<P&, typename Grid<T>::const_reference>;

class WaveAlgorithm {
 public:
  // A cell reached by GetPath and the node it was reached from (none for the
  // start). Nodes live only during one GetPath call.
  struct PathNode {
    PathNode(Coords coords_, const PathNode* previous_) : coords(coords_), previous(previous_) {}
    const Coords coords;
    const PathNode* const previous;
  };

  // The start, then every connected cell whose element satisfies accepts, in
  // breadth-first order (ties in discovery order). The start is listed first
  // whether or not it satisfies accepts, and nothing is listed twice.
  template <class T, NeighbourFunction Neighbours, CellPredicate<T> Predicate>
  static std::vector<Coords> GetArea(const Grid<T>& grid, Coords start, Neighbours&& neighbours,
                                     Predicate&& accepts);

  // A shortest path from start to end, both included, through cells whose
  // element satisfies accepts; [start] when start == end, empty when end cannot
  // be reached. The start is never tested, so the search may leave an occupied
  // cell. Among equally short paths the one discovered first wins.
  template <class T, NeighbourFunction Neighbours, CellPredicate<T> Predicate>
  static std::vector<Coords> GetPath(const Grid<T>& grid, Coords start, Coords end, Neighbours&& neighbours,
                                     Predicate&& accepts);

 private:
  // A neighbour function must stay on the grid; one that does not is ignored
  // past the edge instead of reading outside the grid's cells.
  template <class T, class Predicate>
  static bool Enterable(const Grid<T>& grid, Coords c, Predicate& accepts) {
    return grid.Contains(c) && accepts(grid.At(c));
  }

  static bool Listed(const std::vector<Coords>& cells, Coords c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
  }

  static bool Reached(const std::deque<PathNode>& nodes, Coords c) {
    return std::any_of(nodes.begin(), nodes.end(), [c](const PathNode& node) { return node.coords == c; });
  }

  static std::vector<Coords> PathTo(const PathNode& last);
};

template <class T, NeighbourFunction Neighbours, CellPredicate<T> Predicate>
std::vector<Coords> WaveAlgorithm::GetArea(const Grid<T>& grid, Coords start, Neighbours&& neighbours,
                                           Predicate&& accepts) {
  std::vector<Coords> result{start};
  std::queue<Coords> wave;
  wave.push(start);
  while (!wave.empty()) {
    const Coords cell = wave.front();
    wave.pop();
    for (Coords next : neighbours(cell)) {
      // Rejected cells are not remembered; with the grid unchanged they are
      // rejected again each time another cell lists them.
      if (Listed(result, next) || !Enterable(grid, next, accepts)) continue;
      result.push_back(next);
      wave.push(next);
    }
  }
  return result;
}

template <class T, NeighbourFunction Neighbours, CellPredicate<T> Predicate>
std::vector<Coords> WaveAlgorithm::GetPath(const Grid<T>& grid, Coords start, Coords end, Neighbours&& neighbours,
                                           Predicate&& accepts) {
  // A deque never moves its elements on push_back, so previous links stay valid.
  std::deque<PathNode> nodes;
  std::queue<const PathNode*> wave;
  wave.push(&nodes.emplace_back(start, nullptr));
  while (!wave.empty()) {
    const PathNode& node = *wave.front();
    wave.pop();
    // The end is recognised when it leaves the queue, so start == end is a
    // one-cell path even when its element fails the predicate.
    if (node.coords == end) return PathTo(node);
    for (Coords next : neighbours(node.coords)) {
      // The first node to reach a cell keeps it: that is the tie-break.
      if (Reached(nodes, next) || !Enterable(grid, next, accepts)) continue;
      wave.push(&nodes.emplace_back(next, &node));
    }
  }
  return {};
}

inline std::vector<Coords> WaveAlgorithm::PathTo(const PathNode& last) {
  std::vector<Coords> path;
  for (const PathNode* node = &last; node != nullptr; node = node->previous) path.push_back(node->coords);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace numbricks
