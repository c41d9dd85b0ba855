#pragma once
// What every game mode shares: board size, the rectangle that holds the board,
// the brick template, the coin chance of a merge, the board's animation player,
// the grid of bricks and the GameOver event; plus the board geometry, which
// the hexagonal lines game overrides.

#include <vector>

#include "common/coords.h"
#include "board/grid.h"
#include "board/numbered_brick.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"

namespace numbricks {

class BaseGameController : public engine::Component {
 public:
  engine::Signal<BaseGameController> GameOver;

  Coords bricksCount{9, 9};
  engine::Ref<engine::GameObject> fieldTransform;
  engine::PrefabRef brickPrefab;
  float coinProbability = 0.1f;
  engine::Ref<engine::Animator> fieldAnimator;

  std::string TypeName() const override { return "BaseGameController"; }

 protected:
  // Neighbours inside the board, up, down, left, right (square layout).
  virtual std::vector<Coords> GetAdjacentCoords(Coords coords) const;
  // The display position of a cell (fractional and off-board cells too),
  // measured from the bottom-left corner of fieldTransform.
  virtual engine::Vec2 GetBrickPosition(engine::Vec2 coords) const;
  void OnGameOver() { GameOver.Raise(); }

  // Anchors an object to the bottom-left corner of the board at a cell.
  void PlaceOnBoard(engine::GameObject& object, Coords cell) const;
  engine::Vec2 FieldSize() const;
  engine::Vec2 BrickPivot() const;

  Grid<engine::Ref<NumberedBrick>> field;
};

}  // namespace numbricks
