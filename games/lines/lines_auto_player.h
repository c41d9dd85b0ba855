#pragma once
// The lines game's automatic player, square or hexagonal: a random brick,
// then a random cell it can reach, through two taps. Aiming, it plays as a
// person does instead: of every move it can make, one that joins the
// largest group of equal numbers (so it builds groups up and merges them),
// a random one among equals.

#include <memory>

#include "shell/auto_player.h"

namespace numbricks {

std::unique_ptr<AutoPlayer> MakeLinesAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                engine::Random& random, AutoPlayStyle style);

}  // namespace numbricks
