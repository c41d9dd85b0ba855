#pragma once
// The tap-merge game: a board that is always full of numbered bricks. A tap on
// a brick with at least one orthogonal neighbour of its number gathers the
// whole connected group of that number into the tapped cell, one cell per
// step, all arriving together; the tapped brick goes up by one, the score by
// the new number, and a coin may drop. Then the columns fall into the gaps and
// new small numbers drop in from above the board. Nothing cascades: newly
// touching equal numbers wait for the next tap. The game ends when no two
// neighbours carry the same number.
//
// A tap on a brick without an equal neighbour changes nothing but the brick
// shakes ("Shake" on its animation player), so the player sees it was read.
//
// Taps while a move runs are ignored, with one exception: a tap made while the
// new bricks are dropping in is kept and played the moment the last of them
// reaches its cell, so quick successive taps count. The board takes taps again
// at that moment; the landing squash that follows is only for show.

#include <string>

#include "board/numbered_brick.h"
#include "common/coords.h"
#include "engine/core/object.h"
#include "games/common/brick_game.h"
#include "games/common/play_sfx.h"
#include "progress/game_state.h"

namespace numbricks {

class GameControllerTapMerge : public BrickGame {
 public:
  // The animation-player trigger of a tapped brick that has nothing to merge with.
  static constexpr const char* kRefusedTrigger = "Shake";

  // Set by the game's template.
  engine::Ref<PlaySfx> mergingSfx;   // once per merge
  engine::Ref<PlaySfx> landingSfx;   // when the columns have fallen
  engine::Ref<PlaySfx> dropSfx;      // when the new bricks are in
  engine::Ref<PlaySfx> refusedSfx;   // a tap with nothing to merge
  engine::Ref<PlaySfx> coinSfx;      // a merge that dropped a coin
  // Seconds a new brick takes from above the board to its cell, whatever the
  // distance; every other move takes the brick template's moveDuration.
  float dropDuration = 0.2f;

  std::string TypeName() const override { return "GameControllerTapMerge"; }
  // The keyboard cursor's Return: a tap on the cell's brick.
  void ActivateCell(Coords cell) override;

  // The colour of a number: one entry of the theme's tables per step.
  static int ColorIndexOf(int number);

 protected:
  void Start() override;
  void OnBrickClick(Brick& brick) override;
  int GetColorIndex(int number) const override { return ColorIndexOf(number); }

 private:
  void SpawnStartingBricks();
  // 1 up to 3, 4 or 5, growing with the largest number on the board.
  int GetRandomNumber() const;

  // One move, in order.
  void Tap(NumberedBrick& brick);
  void Refuse(NumberedBrick& brick);
  void OnGathered(engine::Ref<NumberedBrick> target);
  void OnMergeShown(engine::Ref<NumberedBrick> target);
  void SpawnNewBricks();
  void OnRefilled();
  void CheckGameOver();

  std::shared_ptr<GameState> gameState;
  // Between the spawn of the new bricks and the arrival of the last one.
  bool refilling_ = false;
  // The last brick tapped while refilling; played when the refill ends.
  engine::Ref<NumberedBrick> keptTap_;
};

}  // namespace numbricks
