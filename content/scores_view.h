#pragma once
// Builds the scores view of the main screen (see scores_panel.h): a card
// over a shade, in the HUD column, opened by opener.

#include "content/scores_panel.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "shell/game_selector.h"

namespace numbricks::content {

ScoresPanel& ScoresView(engine::GameObject& overlays, engine::ui::Toggle& opener, GameSelector& selector);

}  // namespace numbricks::content
