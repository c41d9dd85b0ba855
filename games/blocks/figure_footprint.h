#pragma once
// Where a figure's bricks lie once it is turned, in whole cells counted from
// the lower-left corner of its bounding box. The fit test, the landing and
// the game-over test all work on this, so no brick's place ever depends on
// rounding a float.

#include <optional>
#include <vector>

#include "common/coords.h"
#include "games/blocks/block_figures.h"

namespace numbricks {

struct FigureFootprint {
  // One cell per brick, in the order the game makes the bricks: display rows
  // from the bottom up, within a row columns from the left.
  std::vector<Coords> cells;
  Coords size;  // of the bounding box in this turn: x columns, y rows
};

// shape turned counter-clockwise by quarterTurns quarter turns (any integer).
FigureFootprint TurnedFootprint(const FigureShape& shape, int quarterTurns);

// The quarter turns of a rotation in degrees; none for anything but 0, 90,
// 180 and 270 (so a float from a record becomes an int only when it is one).
std::optional<int> QuarterTurns(float degrees);

}  // namespace numbricks
