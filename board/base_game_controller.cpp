/*
 * Places bricks on a square board and finds the neighbours of a cell, taking the sizes from the
 * field, its transform and the brick prefab.
 */
#include "board/base_game_controller.h"

#include "board/board_geometry.h"
#include "engine/core/rect_transform.h"

namespace numbricks {

std::vector<Coords> BaseGameController::GetAdjacentCoords(Coords coords) const {
  return SquareAdjacentCoords(coords, field.Width(), field.Height());
}

const std::vector<Coords>& BaseGameController::AdjacentCoords(Coords coords, std::vector<Coords>& scratch) const {
  // The lists are rebuilt only when the field's size changes, so the neighbours of a cell must
  // depend on nothing else that varies during play.
  if (adjacent_.Size() != field.Size()) {
    adjacent_ = Grid<std::vector<Coords>>(field.Size());
    for (int x = 0; x < adjacent_.Width(); ++x)
      for (int y = 0; y < adjacent_.Height(); ++y) adjacent_.At({x, y}) = GetAdjacentCoords({x, y});
  }
  // A cell off the board has no cached list, so its neighbours go into the caller's scratch, which
  // must outlive the returned reference.
  if (adjacent_.Contains(coords)) return adjacent_.At(coords);
  scratch = GetAdjacentCoords(coords);
  return scratch;
}

engine::Vec2 BaseGameController::GetBrickPosition(engine::Vec2 coords) const {
  return SquareBrickPosition(coords, FieldSize(), bricksCount, BrickPivot());
}

engine::Vec2 BaseGameController::FieldSize() const {
  auto* rect = fieldTransform.Get();
  return rect ? engine::layout::LocalRect(*rect).Size() : engine::Vec2{};
}

engine::Vec2 BaseGameController::BrickPivot() const {
  return brickPrefab ? brickPrefab->rect.pivot : engine::Vec2{0.5f, 0.5f};
}

void BaseGameController::PlaceOnBoard(engine::GameObject& object, Coords cell) const {
  // With the anchors at 0, 0 the position counts from that corner, whatever anchors the object had
  // before.
  object.rect.SetAnchors({0, 0});
  object.rect.anchoredPosition =
      GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

}  // namespace numbricks
