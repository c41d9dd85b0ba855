#include "engine/platform/sdl/size_ladder.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// The smallest rung not below size: rungs are 2^(k / kRungsPerOctave),
// rounded up to whole pixels.
int RungAtLeast(int size) {
  const double step = std::ceil(std::log2(static_cast<double>(size)) * kRungsPerOctave - 1e-9);
  return std::max(size, static_cast<int>(std::ceil(std::exp2(step / kRungsPerOctave) - 1e-9)));
}

int Scaled(int length, double factor) { return static_cast<int>(std::lround(length * factor)); }

}  // namespace

MaskSize LadderSize(MaskSize exact) {
  const int longer = std::max(exact.width, exact.height);
  if (exact.width <= 0 || exact.height <= 0) return exact;
  const double factor = static_cast<double>(RungAtLeast(longer)) / longer;
  return {std::max(1, Scaled(exact.width, factor)), std::max(1, Scaled(exact.height, factor)),
          Scaled(exact.borderX, factor), Scaled(exact.borderY, factor)};
}

}  // namespace engine::sdl
