#pragma once
// Board layouts shared by the game modes: which cells neighbour a cell and
// where a cell sits inside the board's display rectangle. The game modes'
// overridable geometry operations forward here, so the searches and the brick
// animations of every game agree on one layout.
//
// Neighbour order is part of the contract: breadth-first searches visit
// neighbours in list order, so it decides which of several equally short paths
// is taken and the order in which a connected group is listed.

#include <vector>

#include "common/coords.h"
#include "engine/core/math.h"

namespace numbricks {

// Up, down, left, right: each only when it lies on a width by height board.
// Only the coordinate that changes is tested, so a cell on the board yields
// only cells on the board.
std::vector<Coords> SquareAdjacentCoords(Coords c, int width, int height);

// The square neighbours, then two diagonals. Odd columns sit half a cell
// higher, so an even column touches rows y-1 and y of the columns beside it,
// and an odd column rows y and y+1.
std::vector<Coords> HexagonalAdjacentCoords(Coords c, int width, int height);

// Offset of a brick's pivot from the bottom-left corner of a rectangle of
// rectSize holding bricksCount cells. cell may be fractional or off the board
// (a brick falling in from above the top row).
engine::Vec2 SquareBrickPosition(engine::Vec2 cell, engine::Vec2 rectSize, Coords bricksCount,
                                 engine::Vec2 pivot);

// As the square position, with rows of height/(H + 0.5) and every odd column
// raised by half a row, so the top cell of an odd column ends at the top edge.
engine::Vec2 HexagonalBrickPosition(engine::Vec2 cell, engine::Vec2 rectSize, Coords bricksCount,
                                    engine::Vec2 pivot);

}  // namespace numbricks
