#pragma once
// Where the portrait canvas sits on the screen: scaled uniformly to fit,
// centred, with bars on the two sides it does not fill. Canvas points have
// their origin at the bottom left with y up; screen (window) pixels at the top
// left with y down. Screen pixels are the drawable pixels of the window, so a
// distance given in pixels means the same on every window size once converted.
//
// The runtime holds the mapping of the screen the game is shown on
// (Runtime::Screen): the SDL window keeps it up to date, the headless driver
// sets one for tests.

#include "engine/core/math.h"
#include "engine/core/rect_transform.h"

namespace engine {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

class CanvasMapping {
 public:
  CanvasMapping() = default;
  CanvasMapping(Vec2 canvasSize, int pixelWidth, int pixelHeight);

  // Screen pixels per canvas unit.
  float Scale() const { return scale_; }
  // Points: canvas to screen pixels and back.
  Vec2 ToWindow(Vec2 canvas) const { return toWindow_.Apply(canvas); }
  Vec2 ToCanvas(Vec2 window) const;
  // Distances (lengths, either axis): canvas units to screen pixels and back.
  float CanvasToPixels(float units) const { return units * scale_; }
  float PixelsToCanvas(float pixels) const { return pixels / scale_; }
  // Canvas space to window pixels, to compose with an object's transform.
  const Affine& ToWindowTransform() const { return toWindow_; }
  // The window pixels the canvas covers; the rest are the bars.
  PixelRect Viewport() const { return viewport_; }
  int PixelWidth() const { return pixelWidth_; }
  int PixelHeight() const { return pixelHeight_; }

 private:
  float scale_ = 1;
  Affine toWindow_;
  PixelRect viewport_;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
};

}  // namespace engine
