/*
 * Shrinks a requested size by one common factor until both sides fit the screen, and never
 * enlarges it.
 */
#include "engine/platform/sdl/window_fit.h"

#include <algorithm>

namespace engine::sdl {

WindowSize FitWindow(WindowSize wanted, WindowSize screen) {
  if (screen.width <= 0 || screen.height <= 0) return wanted;
  if (wanted.width <= screen.width && wanted.height <= screen.height) return wanted;
  // The tighter axis decides: 1000x2000 on a 1920x1000 screen gives min(1.92, 0.5) = 0.5, so
  // 500x1000.
  const double scale = std::min(static_cast<double>(screen.width) / wanted.width,
                                static_cast<double>(screen.height) / wanted.height);
  return {std::clamp(static_cast<int>(wanted.width * scale), 1, screen.width),
          std::clamp(static_cast<int>(wanted.height * scale), 1, screen.height)};
}

}  // namespace engine::sdl
