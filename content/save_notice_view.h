#pragma once
// The save notice on screen: a card over the banner strip at the foot of the
// screen, drawn above every view and taking no taps (see hud/save_notice.h).

#include "engine/core/scene.h"

namespace numbricks::content {

void BuildSaveNotice(engine::Scene& scene);

}  // namespace numbricks::content
