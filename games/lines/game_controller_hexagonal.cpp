/*
 * Supplies the neighbour and position rules that the inherited path search and brick movement
 * call, so both must describe the same layout.
 */
#include "games/lines/game_controller_hexagonal.h"

#include "board/board_geometry.h"

namespace numbricks {

std::vector<Coords> GameControllerHexagonal::GetAdjacentCoords(Coords coords) const {
  return HexagonalAdjacentCoords(coords, field.Width(), field.Height());
}

engine::Vec2 GameControllerHexagonal::GetBrickPosition(engine::Vec2 coords) const {
  return HexagonalBrickPosition(coords, FieldSize(), bricksCount, BrickPivot());
}

}  // namespace numbricks
