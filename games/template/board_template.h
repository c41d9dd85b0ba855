#pragma once
// The parts of a game's template that every game shares: the board's card in
// the theme's field colour, the board's display rectangle with the animation
// player of the carousel's poses, sound players, and the coin effect.
//
// A game's template stretches its root over the canvas; its board stands
// where the game's layout puts it, so the shell's views fit around it.

#include "board/base_game_controller.h"
#include "engine/animation/animator.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "games/common/board_cursor.h"
#include "games/common/brick_game.h"
#include "games/common/play_sfx.h"
#include "shell/game_layout.h"

namespace numbricks {

// The board's card reaches past the outer cells by this much.
inline constexpr float kBoardFramePadding = 12;

struct BoardParts {
  engine::GameObject* frame = nullptr;  // the card, drawn under the cells
  engine::GameObject* board = nullptr;  // holds the bricks; carries the poses
};

// Builds the card (the size of layout.board) and a board of boardSize at its
// centre under root, and hands the board and its animation player to game.
BoardParts BuildBoard(engine::GameObject& root, BaseGameController& game, const GameLayout& layout,
                      engine::Vec2 boardSize);

// The poses of layout: "Big" at rest, "Middle" and "Small" as the layout
// says; each goes on from wherever the board stands when it is triggered.
// Played on unscaled time by the board, since the carousel pauses the game.
engine::AnimatorControllerRef BoardPoseController(const GameLayout& layout);

// A child of parent anchored at its bottom-left corner, centred at position.
engine::GameObject& PlacedChild(engine::GameObject& parent, const char* name, engine::Vec2 position,
                                engine::Vec2 size);

// The keyboard cursor of a board of cells cellSize canvas units across, in
// the theme's ink over the cell, a child of the game's board: a square frame,
// or the outline picture given for cells of another shape.
BoardCursor& AddBoardCursor(engine::GameObject& root, BrickGame& game, engine::Vec2 cellSize,
                            engine::ui::SpriteRef outline = nullptr);

// A sound player for a named clip; a missing clip leaves it silent.
PlaySfx& AddSound(engine::GameObject& parent, const char* name, const char* clip, float minPitch, float maxPitch);

// The coin effect, registered as "CoinVFX".
engine::PrefabRef CoinEffectPrefab();
void RegisterGameAssets(engine::Assets& assets);

}  // namespace numbricks
