#pragma once
// What a frame's later opaque fills hide. A fill drawn without blending
// replaces every pixel under it, so whatever a frame draws there before it
// never shows: an op it hides whole is skipped, and a fill it covers in good
// part (a dimmed screen under a card, a board under a panel) is drawn only
// around it. The frame's pixels are the same either way.

#include <SDL.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/platform/sdl/draw_ops.h"

namespace engine::sdl {

struct Occlusion {
  // Per op: hidden whole by an opaque fill drawn after it.
  std::vector<bool> hidden;
  // Per op: for a fill, the parts of it left showing around the opaque fill
  // after it that covers most of it; empty when it is drawn whole.
  std::vector<std::vector<SDL_Rect>> showing;

  // None hidden or split when nothing was looked for.
  bool Hidden(std::size_t op) const { return op < hidden.size() && hidden[op]; }
  bool Split(std::size_t op) const { return op < showing.size() && !showing[op].empty(); }
};

Occlusion FindOcclusion(const std::vector<DrawOp>& ops);

// The last op that paints every pixel of area opaquely, if any: nothing
// before it needs drawing there, the clear included.
std::optional<std::size_t> OpaqueCover(const std::vector<DrawOp>& ops, const SDL_Rect& area);

}  // namespace engine::sdl
