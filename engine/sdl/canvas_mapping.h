#pragma once
// Where the portrait canvas sits in the window: scaled uniformly to fit,
// centred, with bars on the two sides it does not fill. Canvas points have
// their origin at the bottom left with y up; window pixels at the top left
// with y down.

#include "engine/math.h"
#include "engine/rect_transform.h"

namespace engine::sdl {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

class CanvasMapping {
 public:
  CanvasMapping() = default;
  CanvasMapping(Vec2 canvasSize, int pixelWidth, int pixelHeight);

  // Window pixels per canvas unit.
  float Scale() const { return scale_; }
  Vec2 ToWindow(Vec2 canvas) const { return toWindow_.Apply(canvas); }
  Vec2 ToCanvas(Vec2 window) const;
  // Canvas space to window pixels, to compose with an object's transform.
  const Affine& ToWindowTransform() const { return toWindow_; }
  // The window pixels the canvas covers; the rest are the bars.
  PixelRect Viewport() const { return viewport_; }

 private:
  float scale_ = 1;
  Affine toWindow_;
  PixelRect viewport_;
};

}  // namespace engine::sdl
