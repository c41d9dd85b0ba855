#pragma once
// Lays out the active children of its object as a grid: rows of a fixed
// number of cells, filled left to right and top to bottom, each row centred.
// The theme panel puts its tiles into one container, and a long row of tiles
// would not fit a phone screen.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace numbricks::content {

class TileGrid : public engine::Component {
 public:
  int columns = 3;
  engine::Vec2 spacing{24, 24};

  // Places the children now; also runs every frame, so tiles added later
  // join the grid.
  void Arrange();

  std::string TypeName() const override { return "TileGrid"; }

 protected:
  void OnCreate() override { Arrange(); }
  void Frame() override { Arrange(); }
};

}  // namespace numbricks::content
