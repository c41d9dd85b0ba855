#pragma once
// A travel through a list of points on one clock, one leg per fixed step of
// time: where the traveller stands after any elapsed time, with no stop and
// no hop at the points, and when the travel is over. The brick's own path
// and the gathering of a merge both travel this way.

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace numbricks {

// Where a traveller stands after covering `legs` of its way (less than none
// is where it set off): points[0] is its start, points[i] the end of leg i.
inline engine::Vec2 PointAlong(const std::vector<engine::Vec2>& points, double legs) {
  const std::size_t last = points.size() - 1;
  if (legs <= 0 || last == 0) return points.front();
  if (legs >= static_cast<double>(last)) return points.back();
  const auto leg = static_cast<std::size_t>(legs);
  return engine::Vec2::Lerp(points[leg], points[leg + 1], static_cast<float>(legs - static_cast<double>(leg)));
}

// Sums of float frame times fall a hair short of the durations they add up
// to: a travel is over once its elapsed time is within this of its length.
inline bool TravelOver(double elapsed, double duration) {
  constexpr double kTimeTolerance = 1e-5;
  return elapsed + kTimeTolerance >= duration;
}

}  // namespace numbricks
