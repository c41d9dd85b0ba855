#pragma once
// The save notice on screen: a card over the banner strip at the foot of the
// screen, drawn above every view and taking no taps (see hud/save_notice.h).

#include "content/game_catalogue.h"
#include "engine/core/scene.h"

namespace numbricks::content {

// The notice names what a repaired save file lost by the catalogue's games.
void BuildSaveNotice(engine::Scene& scene, const GameCatalogue& catalogue = ShippedGames());

}  // namespace numbricks::content
