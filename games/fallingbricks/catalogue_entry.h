#pragma once
// The falling-bricks game's entry in the game catalogue: the template (the
// board with its column strips, the swipe area around it, the next-brick
// preview, the keys, the sounds) and the layout.
//
// Layout in the 1080 x 1920 reference canvas: a board of 5 columns by 7 rows
// centred at y = 880, the preview above it at y = 1380..1484; the bands
// above y = 1500 and below y = 390 are left to the HUD.

#include "engine/core/assets.h"
#include "shell/game_preset.h"

namespace numbricks {

GamePreset FallingBricksGame();

// The game's own sounds, "FallingBricksLanding" and "FallingBricksMerging".
void RegisterFallingBricksAssets(engine::Assets& assets);

}  // namespace numbricks
