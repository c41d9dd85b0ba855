#pragma once
// The tap-merge game's entry in the game catalogue: its template (a five by
// five board of large bricks, the sounds, the durations of its moves), its
// own synthesised sounds and its layout.
//
// Layout in the 1080 x 1920 reference canvas: the board is the lines board's
// size and place, centred at y = 880, so switching games keeps the board
// still; the bands above y = 1500 and below y = 350 are left to the HUD.

#include <span>
#include <string_view>

#include "engine/core/assets.h"
#include "shell/game_preset.h"

namespace numbricks {

GamePreset TapMergeGame();

// The game's own sounds, each named with the game's prefix.
std::span<const std::string_view> TapMergeSoundNames();
void RegisterTapMergeAssets(engine::Assets& assets);

}  // namespace numbricks
