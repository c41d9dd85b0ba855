/*
 * Computes the easing curves and picks one by enum value. Eased limits its input to 0..1 first,
 * while the single curve functions take t as given.
 */
#include "engine/animation/easing.h"

#include <cmath>
#include <numbers>

#include "engine/core/math.h"

namespace engine {

namespace easing {

float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  // At t = 0, u is -1 and the sum is 1 - 2.70158 + 1.70158 = 0.
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

float OutCubic(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}

float InOutSine(float t) { return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2; }

float OutElastic(float t) {
  if (t <= 0) return 0;
  // The formula alone would end slightly off, at about 1.0005.
  if (t >= 1) return 1;
  const float c4 = (2 * std::numbers::pi_v<float>) / 3;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
}

}  // namespace easing

float Eased(Ease ease, float t) {
  t = mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InOutSine: return easing::InOutSine(t);
    case Ease::OutCubic: return easing::OutCubic(t);
    case Ease::OutBack: return easing::OutBack(t);
    case Ease::OutElastic: return easing::OutElastic(t);
  }
  return t;
}

}  // namespace engine
