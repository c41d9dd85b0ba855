#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

bool Image::CoversForHit(Vec2 uv) const {
  // A sliced or missing picture fills its rectangle.
  if (!sprite || type != Type::Simple || sprite->width <= 0 || sprite->height <= 0) return true;
  const int x = std::clamp(static_cast<int>(std::floor(uv.x * static_cast<float>(sprite->width))), 0, sprite->width - 1);
  // Mask rows run from the top.
  const int y =
      std::clamp(static_cast<int>(std::floor((1 - uv.y) * static_cast<float>(sprite->height))), 0, sprite->height - 1);
  return static_cast<float>(sprite->At(x, y)) >= alphaHitTestMinimumThreshold * 255.0f;
}

}  // namespace engine::ui
