#pragma once
// The lines game's shipped content: the coin effect and the game's template
// (board, preview row, sounds, the no-path warning and the board animation
// the game selector plays).
//
// Layout in the 1080 x 1920 reference canvas: the board is centred at
// y = 880, the preview row sits above it at y = 1380..1484; the bands above
// y = 1500 and below y = 350 are left to the HUD.

#include "engine/assets.h"
#include "engine/prefab.h"

namespace numbricks::content {

inline constexpr const char* kCoinEffect = "CoinVFX";

// Registers "CoinVFX".
void RegisterLinesContent(engine::Assets& assets);

// The template of one lines game: the root fills its parent (the canvas) and
// carries the GameController, or the GameControllerHexagonal when asked.
engine::PrefabRef LinesGamePrefab(bool hexagonal);

// The coin effect on its own, as registered.
engine::PrefabRef CoinEffectPrefab();

}  // namespace numbricks::content
