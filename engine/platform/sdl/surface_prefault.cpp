/*
 * Asks the kernel to back a surface's pixels with writable pages through one madvise call, whose
 * result is ignored since only speed depends on it.
 */
#include "engine/platform/sdl/surface_prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace engine::sdl {

void PrefaultSurface(SDL_Surface* surface) {
#ifdef MADV_POPULATE_WRITE
  if (!surface || !surface->pixels || surface->pitch <= 0 || surface->h <= 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(surface->pixels);
  const auto end = start + static_cast<std::uintptr_t>(surface->pitch) * static_cast<std::uintptr_t>(surface->h);
  // madvise needs a page-aligned start: with 4096-byte pages, 0x12345 rounds down to 0x12000 and
  // the length grows to match.
  const std::uintptr_t first = start & ~(page - 1);
  // Whole pages only; refused (an older kernel), the first fill takes them.
  madvise(reinterpret_cast<void*>(first), static_cast<std::size_t>(end - first), MADV_POPULATE_WRITE);
#else
  (void)surface;
#endif
}

}  // namespace engine::sdl
