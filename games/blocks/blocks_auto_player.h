#pragma once
// The block-placement game's automatic player: a random figure dragged to a
// random cell where it fits, held until the pick-up glide has brought it
// under the pointer, and let go.

#include <memory>

#include "shell/auto_player.h"

namespace numbricks {

std::unique_ptr<AutoPlayer> MakeBlocksAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                 engine::Random& random, AutoPlayStyle style);

}  // namespace numbricks
