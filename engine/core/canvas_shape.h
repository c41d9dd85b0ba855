#pragma once
// The shape of the canvas a window shows. Layouts are made on a portrait
// reference canvas, which a portrait window shows whole, scaled to fit. A
// window wide enough for a landscape arrangement gets a canvas as high as the
// reference and as wide as the window's aspect allows, up to a widest aspect
// (beyond it the sides get bars again), so the screen can spread across the
// width instead of standing as a narrow column between two bars.

#include "engine/core/math.h"

namespace engine {

struct CanvasShape {
  Vec2 reference{1080, 1920};
  // Window aspect (width / height) from which the canvas widens; 0: never.
  float widenFrom = 0;
  // The widest canvas, as an aspect.
  float widenTo = 0;

  // The canvas shown on a window of this many pixels.
  Vec2 CanvasFor(int pixelWidth, int pixelHeight) const;
};

}  // namespace engine
