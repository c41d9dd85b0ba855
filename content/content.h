#pragma once
// Everything the game ships with: named assets (themes, sounds, effects,
// templates) and the scenes, registered with a runtime before the first scene
// loads.

#include "content/game_catalogue.h"

namespace engine {
class Runtime;
}

namespace numbricks::content {

// The scene the game opens with.
inline constexpr const char* kMainScene = "Main";

// The main scene over catalogue, a scene of each game on its own, and the
// assets every scene needs.
void RegisterContent(engine::Runtime& runtime, const GameCatalogue& catalogue = ShippedGames());

}  // namespace numbricks::content
