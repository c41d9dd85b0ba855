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
  // GetAdjacentCoords as the board's searches take it: each cell's list is
  // worked out once for a field of one size (a move's searches ask hundreds
  // of times, and the layout of a field never changes while its size stays)
  // and again when the field is made at another size. A cell off the field
  // is worked out into scratch, which the answer then refers to.
  const std::vector<Coords>& AdjacentCoords(Coords coords, std::vector<Coords>& scratch) const;
  // The neighbour function of the wave search (wave_algorithm.h) over the field.
  auto Neighbours() const {
    return [this, scratch = std::vector<Coords>()](Coords c) mutable -> const std::vector<Coords>& {
      return AdjacentCoords(c, scratch);
    };
  }
  // The display position of a cell (fractional and off-board cells too),
  // measured from the bottom-left corner of fieldTransform.
  virtual engine::Vec2 GetBrickPosition(engine::Vec2 coords) const;
  void OnGameOver() { GameOver.Raise(); }

  // Anchors an object to the bottom-left corner of the board at a cell.
  void PlaceOnBoard(engine::GameObject& object, Coords cell) const;
  engine::Vec2 FieldSize() const;
  engine::Vec2 BrickPivot() const;

  Grid<engine::Ref<NumberedBrick>> field;

 private:
  mutable Grid<std::vector<Coords>> adjacent_;
};

}  // namespace numbricks
