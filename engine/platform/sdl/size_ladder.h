#pragma once
// Sizes for a picture whose drawn size changes from frame to frame (a brick
// growing in, a board shrinking away). Made at its exact size, such a
// picture costs a new mask and a texture upload in every frame it moves. On
// a renderer that scales textures as it copies them, it is drawn instead
// from a texture whose size is the rung of a fixed ladder just above the
// exact one, scaled down a little: an animation makes each rung once, every
// later one finds them cached, and a picture at rest is drawn at its exact
// size again.

#include "engine/platform/sdl/mask_slicing.h"

namespace engine::sdl {

// Rungs per doubling of size: the texture is at most this share of a rung
// (about 9 %) larger than the picture on the screen.
inline constexpr int kRungsPerOctave = 8;

// The exact size scaled so that its larger side is on the ladder, the other
// side and the borders in proportion; an empty size stays empty.
MaskSize LadderSize(MaskSize exact);

}  // namespace engine::sdl
