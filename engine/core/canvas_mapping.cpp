/*
 * Fits the canvas into the window at one scale and centres it, so both directions of conversion
 * share the same scale and offset.
 */
#include "engine/core/canvas_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasMapping::CanvasMapping(Vec2 canvasSize, int pixelWidth, int pixelHeight) {
  // An empty canvas or window leaves the defaults, whose scale of 1 keeps ToCanvas from dividing
  // by zero.
  if (canvasSize.x <= 0 || canvasSize.y <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
  pixelWidth_ = pixelWidth;
  pixelHeight_ = pixelHeight;
  const float width = static_cast<float>(pixelWidth);
  const float height = static_cast<float>(pixelHeight);
  scale_ = std::min(width / canvasSize.x, height / canvasSize.y);
  const float left = (width - canvasSize.x * scale_) / 2;
  const float top = (height - canvasSize.y * scale_) / 2;
  // y flips: canvas y = 0 is the bottom edge of the viewport.
  toWindow_ = Affine{scale_, 0, 0, -scale_, left, top + canvasSize.y * scale_};
  const int x0 = static_cast<int>(std::lround(left));
  const int y0 = static_cast<int>(std::lround(top));
  // Edges are rounded, not the width: left 218.75 and right 781.25 give 219 to 781, 562 pixels
  // wide.
  const int x1 = static_cast<int>(std::lround(left + canvasSize.x * scale_));
  const int y1 = static_cast<int>(std::lround(top + canvasSize.y * scale_));
  viewport_ = {x0, y0, x1 - x0, y1 - y0};
}

Vec2 CanvasMapping::ToCanvas(Vec2 window) const {
  return {(window.x - toWindow_.tx) / scale_, (window.y - toWindow_.ty) / -scale_};
}

}  // namespace engine
