#pragma once
// Resizing a sprite's coverage mask to the pixels an image covers. A sliced
// image keeps its border unscaled (so rounded corners keep their shape) and
// stretches the middle; a simple one stretches everything. Shrinking averages
// the covered source pixels and enlarging interpolates, so edges stay smooth.

#include <cstdint>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine::sdl {

struct MaskSize {
  int width = 0;
  int height = 0;
  // Destination pixels given to the sprite's border on the left and right
  // (borderX) and on the top and bottom (borderY); 0 stretches the whole mask.
  int borderX = 0;
  int borderY = 0;
  friend constexpr bool operator==(MaskSize, MaskSize) = default;
};

// width * height coverage values, rows from the top. A border larger than
// half the destination is reduced so the two sides meet in the middle.
std::vector<std::uint8_t> SliceMask(const ui::Sprite& sprite, MaskSize size);

}  // namespace engine::sdl
