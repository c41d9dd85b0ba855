#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; some
// overshoot on the way). Clips and tweens share them.

namespace engine {

namespace easing {
float OutBack(float t);
float OutCubic(float t);
float InOutSine(float t);
float OutElastic(float t);
}  // namespace easing

// A curve chosen by name, for code that takes the curve as a setting.
enum class Ease { Linear, InOutSine, OutCubic, OutBack, OutElastic };

// t limited to 0..1, then eased.
float Eased(Ease ease, float t);

}  // namespace engine
