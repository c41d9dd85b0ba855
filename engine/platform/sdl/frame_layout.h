#pragma once
// How a sliced picture is drawn from a small texture. A panel's picture is a
// rounded rectangle whose edges look the same all along and whose middle is
// solid: its texture needs only the corners and a short piece of each edge,
// whatever the panel's size. The painter copies the corners one to one,
// repeats the edge pieces along the sides and fills the middle, so a big or
// growing panel costs a few kilobytes of texture instead of a window's worth.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/platform/sdl/mask_slicing.h"

namespace engine::sdl {

// One axis of a frame: a cap kept one to one at each end (the border and the
// pixel next to it, where corner and edge blend), and a run between the caps
// repeated from a tile of the compact picture.
struct FrameAxis {
  int cap = 0;
  int tile = 0;  // pixels of the run in the compact picture
  int size = 0;  // pixels on the screen

  int Compact() const { return 2 * cap + tile; }
  bool Repeats() const { return Compact() < size; }
};

// The longest tile: longer tiles mean fewer copies but bigger textures.
inline constexpr int kMaxFrameTile = 96;

// The axis plan for a sprite axis (sourceSize, sourceBorder in sprite pixels)
// drawn at size with border pixels; none when the axis has no border or no
// run between its caps. The tile is short enough that each of its pixels
// samples only the sprite's own middle, so a uniform edge stays uniform.
std::optional<FrameAxis> PlanFrameAxis(int sourceSize, int sourceBorder, int size, int border);

// What a mask sliced to a compact size allows, with caps of border + 1.
struct FrameFit {
  bool solidMiddle = false;   // everything between the caps fully covered
  bool uniformRows = false;   // top and bottom caps: each row the same all along the run
  bool uniformColumns = false;  // left and right caps: each column the same all along the run
};
FrameFit CheckFrame(const std::vector<std::uint8_t>& mask, MaskSize size);

// Whether a mask with that fit can be drawn from its compact picture.
inline bool CanFrame(const FrameFit& fit, const FrameAxis& x, const FrameAxis& y) {
  return fit.solidMiddle && (!x.Repeats() || fit.uniformRows) && (!y.Repeats() || fit.uniformColumns);
}

struct FramePiece {
  SDL_Rect source;  // in the compact picture
  SDL_Rect target;  // relative to the frame's top left
};
// The copies that draw the frame's border, one to one; the middle (between
// the caps) is left to a fill.
std::vector<FramePiece> FramePieces(const FrameAxis& x, const FrameAxis& y);

}  // namespace engine::sdl
