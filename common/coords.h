#pragma once
// Integer cell coordinate on a board: (0, 0) is the bottom-left cell, x counts
// columns to the right, y counts rows upward. Board sizes use it too
// (x = columns, y = rows).

namespace numbricks {

struct Coords {
  int x = 0;
  int y = 0;
  friend bool operator==(Coords, Coords) = default;
};

}  // namespace numbricks
