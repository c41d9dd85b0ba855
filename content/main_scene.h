#pragma once
// The game's one screen, "Main": the HUD at the top (coins, score, best),
// the game carousel in the middle, navigation and controls under it, the
// banner strip at the bottom, and the views that open over it (game over,
// pause, restart and quit confirmations, the theme panel).
//
// Needs the content assets (themes, sounds, the coin effect) registered.

#include "content/game_catalogue.h"

namespace engine {
class Runtime;
}

namespace numbricks::content {

// The carousel shows the games of catalogue, in its order.
void RegisterMainScene(engine::Runtime& runtime, const GameCatalogue& catalogue);

}  // namespace numbricks::content
