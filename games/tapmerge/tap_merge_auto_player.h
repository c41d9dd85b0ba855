#pragma once
// The tap-merge game's automatic player: a tap on a random brick that has an
// equal neighbour. A board without one ends at the next tap of any brick,
// which the player then gives.

#include <memory>

#include "shell/auto_player.h"

namespace numbricks {

std::unique_ptr<AutoPlayer> MakeTapMergeAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                   engine::Random& random, AutoPlayStyle style);

}  // namespace numbricks
