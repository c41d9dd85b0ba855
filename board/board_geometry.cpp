#include "board/board_geometry.h"

namespace numbricks {

std::vector<Coords> SquareAdjacentCoords(Coords c, int width, int height) {
  std::vector<Coords> result;
  result.reserve(4);
  if (c.y + 1 < height) result.push_back({c.x, c.y + 1});
  if (c.y - 1 >= 0) result.push_back({c.x, c.y - 1});
  if (c.x - 1 >= 0) result.push_back({c.x - 1, c.y});
  if (c.x + 1 < width) result.push_back({c.x + 1, c.y});
  return result;
}

std::vector<Coords> HexagonalAdjacentCoords(Coords c, int width, int height) {
  std::vector<Coords> result = SquareAdjacentCoords(c, width, height);
  // Columns on the board are never negative, so x % 2 is 0 or 1 here.
  const bool oddColumn = c.x % 2 != 0;
  const int diagonalRow = oddColumn ? c.y + 1 : c.y - 1;
  const bool rowOnBoard = oddColumn ? diagonalRow < height : diagonalRow >= 0;
  if (rowOnBoard && c.x - 1 >= 0) result.push_back({c.x - 1, diagonalRow});
  if (rowOnBoard && c.x + 1 < width) result.push_back({c.x + 1, diagonalRow});
  return result;
}

namespace {

engine::Vec2 CellOffset(engine::Vec2 cell, engine::Vec2 cellSize, engine::Vec2 pivot) {
  return {cell.x * cellSize.x + pivot.x * cellSize.x, cell.y * cellSize.y + pivot.y * cellSize.y};
}

}  // namespace

engine::Vec2 SquareBrickPosition(engine::Vec2 cell, engine::Vec2 rectSize, Coords bricksCount,
                                 engine::Vec2 pivot) {
  const engine::Vec2 cellSize{rectSize.x / static_cast<float>(bricksCount.x),
                              rectSize.y / static_cast<float>(bricksCount.y)};
  return CellOffset(cell, cellSize, pivot);
}

engine::Vec2 HexagonalBrickPosition(engine::Vec2 cell, engine::Vec2 rectSize, Coords bricksCount,
                                    engine::Vec2 pivot) {
  // The extra half row leaves room for the raised odd columns.
  const engine::Vec2 cellSize{rectSize.x / static_cast<float>(bricksCount.x),
                              rectSize.y / (static_cast<float>(bricksCount.y) + 0.5f)};
  // C++'s % keeps the sign of the dividend, so column -1 gives -1 and is not raised.
  const int column = engine::mathf::RoundToInt(cell.x);
  const float raise = column % 2 == 1 ? 0.5f : 0.0f;
  return CellOffset({cell.x, cell.y + raise}, cellSize, pivot);
}

}  // namespace numbricks
