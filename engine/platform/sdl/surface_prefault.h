#pragma once
// A new window surface's memory asked of the system in one go. Until it is
// first written the kernel has not handed it out, and the first frame's fill
// would take it page by page, a fault at a time.

#include <SDL.h>

namespace engine::sdl {

// Does nothing where the system cannot (an older kernel, the browser).
void PrefaultSurface(SDL_Surface* surface);

}  // namespace engine::sdl
