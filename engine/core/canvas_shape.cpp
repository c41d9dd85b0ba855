/*
 * Keeps the reference height and widens the canvas with the window's aspect between two bounds.
 */
#include "engine/core/canvas_shape.h"

#include <algorithm>

namespace engine {

Vec2 CanvasShape::CanvasFor(int pixelWidth, int pixelHeight) const {
  if (widenFrom <= 0 || pixelWidth <= 0 || pixelHeight <= 0 || reference.y <= 0) return reference;
  const float aspect = static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight);
  if (aspect < widenFrom) return reference;
  const float widest = std::max(widenTo, widenFrom);
  // With widenTo 1.5, a 1080x1920 reference on a 1920x1080 window becomes 2880x1920.
  return {std::max(reference.x, reference.y * std::min(aspect, widest)), reference.y};
}

}  // namespace engine
