#pragma once
// Breadth-first wave search over a board grid: the connected group around a
// cell, and the shortest path between two cells. The board layout comes in as
// the neighbour function, whose order decides every tie between equally near
// cells; the predicate decides which cells the wave may enter.
//
// What the wave has reached is marked on a grid of the board's size, made
// for the one search: a move searches the whole open board more than once,
// and scanning the list of reached cells for every neighbour was most of it.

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

  // The cells a search has reached. Only cells on the grid are marked: one
  // past the edge is never entered, and a start past it never comes back, as
  // no neighbour on the grid lies outside it.
  class Reached {
   public:
    Reached(Coords size, Coords start) : marks_(size) { Mark(start); }
    bool Contains(Coords c) const { return marks_.Contains(c) && marks_.At(c); }
    void Mark(Coords c) {
      if (marks_.Contains(c)) marks_.At(c) = true;
    }

   private:
    Grid<char> marks_;
  };

  static std::vector<Coords> PathTo(const PathNode& last);
};

template <class T, NeighbourFunction Neighbours, CellPredicate<T> Predicate>
std::vector<Coords> WaveAlgorithm::GetArea(const Grid<T>& grid, Coords start, Neighbours&& neighbours,
                                           Predicate&& accepts) {
  std::vector<Coords> result{start};
  Reached listed(grid.Size(), start);
  // The list is the wave: cells are taken from it in the order they joined.
  for (std::size_t taken = 0; taken < result.size(); ++taken) {
    for (Coords next : neighbours(result[taken])) {
      // Rejected cells are not remembered; with the grid unchanged they are
      // rejected again each time another cell lists them.
      if (listed.Contains(next) || !Enterable(grid, next, accepts)) continue;
      listed.Mark(next);
      result.push_back(next);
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
  Reached reached(grid.Size(), start);
  wave.push(&nodes.emplace_back(start, nullptr));
  while (!wave.empty()) {
    const PathNode& node = *wave.front();
    wave.pop();
    // The end is recognised when it leaves the queue, so start == end is a
    // one-cell path even when its element fails the predicate.
    if (node.coords == end) return PathTo(node);
    for (Coords next : neighbours(node.coords)) {
      // The first node to reach a cell keeps it: that is the tie-break.
      if (reached.Contains(next) || !Enterable(grid, next, accepts)) continue;
      reached.Mark(next);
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
