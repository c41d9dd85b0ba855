#pragma once
// The lines game's entries in the game catalogue, on a square and on a
// hexagonal board: the template (board, preview row, sounds, the no-path
// warning) and the layout.
//
// Layout in the 1080 x 1920 reference canvas: the board is centred at
// y = 880, the preview row sits above it at y = 1380..1484; the bands above
// y = 1500 and below y = 350 are left to the HUD.

#include "shell/game_preset.h"

namespace numbricks {

GamePreset LinesGame();
GamePreset LinesHexagonalGame();

}  // namespace numbricks
