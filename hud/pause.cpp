/*
 * Sets the time scale to 0 on enable and to 1 on disable, whatever it was before.
 */
#include "hud/pause.h"

#include "engine/core/runtime.h"

namespace numbricks {

void Pause::OnEnable() { runtime().GetTime().SetTimeScale(0); }

void Pause::OnDisable() { runtime().GetTime().SetTimeScale(1); }

}  // namespace numbricks
