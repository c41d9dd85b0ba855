#pragma once
// The block-placement game's entry in the game catalogue: the template
// (board, the row of figure slots, the landing preview, bricks without
// numbers, sounds) and the layout.
//
// Layout in the 1080 x 1920 reference canvas: the board's card spans
// y = 626..1490; the three slots rest below it, centred at y = 518 at half
// size, clear of the navigation (y 280..390). Held, a slot takes full size,
// where one brick is one board cell.

#include "shell/game_preset.h"

namespace numbricks {

GamePreset BlocksGame();

}  // namespace numbricks
