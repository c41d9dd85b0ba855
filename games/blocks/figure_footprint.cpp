/*
 * Turns a catalogue shape in whole-cell steps and shifts the result so that its bounding box
 * starts at (0, 0).
 */
#include "games/blocks/figure_footprint.h"

#include <algorithm>
#include <climits>

namespace numbricks {

FigureFootprint TurnedFootprint(const FigureShape& shape, int quarterTurns) {
  // C++ keeps the sign of a remainder, so for -1 the steps give -1, then 3: one turn clockwise.
  const int turns = ((quarterTurns % 4) + 4) % 4;
  FigureFootprint footprint;
  Coords low{INT_MAX, INT_MAX};
  Coords high{INT_MIN, INT_MIN};
  for (int r = 0; r < shape.rows; ++r) {
    for (int c = 0; c < shape.columns; ++c) {
      if (!shape.IsBrick(shape.rows - 1 - r, c)) continue;
      Coords p{c, r};
      // A quarter turn counter-clockwise takes (x, y) to (-y, x).
      for (int t = 0; t < turns; ++t) p = {-p.y, p.x};
      footprint.cells.push_back(p);
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  }
  if (footprint.cells.empty()) return footprint;
  // Turning can leave negative coordinates: the corner of three turned once has a brick at (-1,
  // 0), which becomes (0, 0).
  for (Coords& cell : footprint.cells) cell = {cell.x - low.x, cell.y - low.y};
  footprint.size = {high.x - low.x + 1, high.y - low.y + 1};
  return footprint;
}

std::optional<int> QuarterTurns(float degrees) {
  for (int turns = 0; turns < 4; ++turns)
    if (degrees == static_cast<float>(90 * turns)) return turns;
  return std::nullopt;
}

}  // namespace numbricks
