#pragma once
// The games of the carousel, in carousel order, one entry each. Everything
// that lists or counts games derives from this list: the carousel's presets
// and page dots, `--help`, `--game`, the keys the help and the manual page
// tell, the single-game scenes of the tests.
//
// Adding a game: its folder under games/ (its controller and the catalogue
// entry that makes its preset), one line here in the catalogue, its tests
// (the README lists every file).

#include <string>
#include <vector>

#include "shell/game_preset.h"

namespace numbricks::content {

using GameCatalogue = std::vector<GamePreset>;

// The shipped games. The carousel opens on index 1.
const GameCatalogue& ShippedGames();

// The entry with this id, or none.
const GamePreset* FindGame(const GameCatalogue& catalogue, const std::string& id);

// The ids, in carousel order, joined with ", ".
std::string GameIds(const GameCatalogue& catalogue);

}  // namespace numbricks::content
