#pragma once
// The catalogue of figures the block-placement game deals: eleven shapes of
// one to four bricks, each in one orientation (the game turns them by
// quarter turns). A saved game names each slot's figure by its index here,
// so the order is part of the saved format: shapes may only be added at the
// end, never moved or removed.

#include <array>

#include "progress/game_state.h"

namespace numbricks {

// One shape: rows top first on screen, columns from the left; a non-zero
// entry is a brick, 0 a gap.
struct FigureShape {
  static constexpr int kMaxSide = 4;  // every shape fits a 4 x 4 square in every turn

  int rows = 0;
  int columns = 0;
  std::array<std::array<int, kMaxSide>, kMaxSide> cells{};

  constexpr bool IsBrick(int row, int column) const { return cells[row][column] != 0; }
  constexpr int BrickCount() const {
    int count = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) count += IsBrick(r, c) ? 1 : 0;
    return count;
  }
};

class BlockFigures {
 public:
  static constexpr int kCount = 11;
  static_assert(kCount == GameStateBlocks::kFigureCount, "saved figure indices refer to this catalogue");

  // Built once, read only.
  static const std::array<FigureShape, kCount>& Figures();
};

}  // namespace numbricks
