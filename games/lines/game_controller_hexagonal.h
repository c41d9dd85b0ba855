#pragma once
// The lines game on a hexagonal board: every odd column sits half a cell
// higher, and each cell touches up to six others. Only the geometry differs;
// every rule of the lines game holds as it is.

#include "games/lines/game_controller.h"

namespace numbricks {

class GameControllerHexagonal : public GameController {
 public:
  std::string TypeName() const override { return "GameControllerHexagonal"; }

 protected:
  std::vector<Coords> GetAdjacentCoords(Coords coords) const override;
  engine::Vec2 GetBrickPosition(engine::Vec2 coords) const override;
};

}  // namespace numbricks
