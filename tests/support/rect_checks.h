#pragma once
// Checks of laid-out rectangles shared by the layout tests: whether two
// overlap (touching edges do not), and whether one lies within another, up
// to a tolerance for the rounding of scaled layouts.

#include "engine/core/rect_transform.h"

namespace testing_support {

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float tolerance = 0) {
  return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
         inner.x + inner.width <= outer.x + outer.width + tolerance &&
         inner.y + inner.height <= outer.y + outer.height + tolerance;
}

}  // namespace testing_support
