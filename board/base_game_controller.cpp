#include "board/base_game_controller.h"

#include "board/board_geometry.h"
#include "engine/core/rect_transform.h"

namespace numbricks {

std::vector<Coords> BaseGameController::GetAdjacentCoords(Coords coords) const {
  return SquareAdjacentCoords(coords, field.Width(), field.Height());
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
  object.rect.SetAnchors({0, 0});
  object.rect.anchoredPosition =
      GetBrickPosition({static_cast<float>(cell.x), static_cast<float>(cell.y)});
}

}  // namespace numbricks
