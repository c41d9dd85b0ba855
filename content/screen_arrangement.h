#pragma once
// How the main screen stands in a window. Everything is laid out on the
// portrait canvas, which a portrait window shows as it is. A landscape window
// widens the canvas (kScreenShape): the HUD and the controls keep their
// portrait places in a column of the portrait canvas's width at the right
// edge, and the games get the rest of the width, where the portrait canvas's
// play band (the board with what belongs to it, the game-over card) is
// scaled up to most of the height. Nothing of the HUD can then stand over the
// board, and the panels opened over the board find it where it is.

#include "games/template/widgets.h"
#include "engine/core/canvas_shape.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "shell/board_stage.h"

namespace numbricks::content {

inline constexpr engine::Vec2 kPortraitCanvas{1080, 1920};
// A window from 1.25 times as wide as high on shows the landscape arrangement;
// the canvas widens up to twice its height, wider windows get bars.
inline constexpr engine::CanvasShape kScreenShape{kPortraitCanvas, 1.25f, 2.0f};
// The band of the portrait canvas between the navigation and the score cards
// that holds every game's board, its extras and the game-over card.
inline constexpr engine::Rect kPlayBand{0, 380, kPortraitCanvas.x, 1120};
// Kept clear around the play band in the games' column.
inline constexpr float kColumnMargin = 40;

// Where the games' portrait canvas stands on a canvas of this size: as it is
// on the portrait canvas, and in landscape with the play band as large as
// the column left of the HUD takes, centred in it.
BoardStage ArrangeBoard(engine::Vec2 canvas);

// A placement measured from the portrait canvas's bottom-left corner, moved
// to the HUD column: measured from the screen's bottom-right corner. The same
// spot in portrait.
Placement InHudColumn(const Placement& portrait);

}  // namespace numbricks::content
