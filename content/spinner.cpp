/*
 * Adds each frame's unscaled turn to the rotation, wrapped with fmod to stay within one full turn.
 */
#include "content/spinner.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace numbricks::content {

void Spinner::Frame() {
  float& angle = gameObject().rect.rotation;
  angle = std::fmod(angle + degreesPerSecond * runtime().GetTime().UnscaledDeltaTime(), 360.0f);
}

}  // namespace numbricks::content
