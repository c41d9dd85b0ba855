#pragma once
// How the main screen stands in a window. Everything is laid out on the
// portrait canvas, which a portrait window shows as it is. A landscape window
// widens the canvas (the screen style's canvas shape): the HUD and the
// controls keep their portrait places in a column of the portrait canvas's
// width at the right edge, and the games get the rest of the width, where the portrait canvas's
// play band (the board with what belongs to it, the game-over card) is
// scaled up to most of the height. Nothing of the HUD can then stand over the
// board, and the panels opened over the board find it where it is.

#include "games/template/widgets.h"
#include "engine/core/math.h"
#include "shell/board_stage.h"

namespace numbricks::content {

// Where the games' portrait canvas stands on a canvas of this size: as it is
// on the portrait canvas, and in landscape with the play band as large as
// the column left of the HUD takes, centred in it.
BoardStage ArrangeBoard(engine::Vec2 canvas);

// A placement measured from the portrait canvas's bottom-left corner, moved
// to the HUD column: measured from the screen's bottom-right corner. The same
// spot in portrait.
Placement InHudColumn(const Placement& portrait);

}  // namespace numbricks::content
