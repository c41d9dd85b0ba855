/*
 * Writes a colour as hex text and finds the power of two nearest to a number.
 */
#include "engine/core/math.h"

#include <cstdio>

namespace engine {

std::string Rgba::ToHex() const {
  auto byte = [](float v) { return static_cast<unsigned>(mathf::RoundToInt(mathf::Clamp01(v) * 255.0f)); };
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
  return buffer;
}

namespace mathf {

int ClosestPowerOfTwo(int value) {
  if (value <= 1) return 1;
  int lower = 1;
  while (lower <= value / 2) lower *= 2;
  if (lower == value) return value;
  long long upper = static_cast<long long>(lower) * 2;
  // The strict comparison sends ties up: 6 is 2 away from both 4 and 8 and gives 8, while 5 gives
  // 4.
  return (value - lower < upper - value) ? lower : static_cast<int>(upper);
}

}  // namespace mathf
}  // namespace engine
