#pragma once
// The falling-bricks game's automatic player: each brick is either sent to
// a random column by a touch on its strip (which drops it when the finger
// lifts) or steered with a few arrow key presses and dropped with Down, and
// its move lasts until the brick has left the air.

#include <memory>

#include "shell/auto_player.h"

namespace numbricks {

std::unique_ptr<AutoPlayer> MakeFallingBricksAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                        engine::Random& random, AutoPlayStyle style);

}  // namespace numbricks
