/*
 * Makes one move per call, by a strip tap or by keys, then waits for the brick to stop falling.
 * Input goes through the hands; the game itself is only read. Move returns false once the game is
 * over, before or after acting.
 */
#include "games/fallingbricks/falling_bricks_auto_player.h"

#include <vector>

#include "games/fallingbricks/game_controller_falling_bricks.h"

namespace numbricks {

namespace {

// Most steered bricks move a column or two before they drop.
constexpr int kMostPresses = 4;

class FallingBricksAutoPlayer final : public AutoPlayer {
 public:
  // The strips are listed once, here, so the columns must already be spawned.
  FallingBricksAutoPlayer(GameControllerFallingBricks& game, AutoPlayerHands& hands, engine::Random& random,
                          AutoPlayStyle)
      : game_(game), hands_(hands), random_(random), strips_(game.columnsParent->Children()) {}

  bool Move() override {
    if (game_.IsOver()) return false;
    if (random_.Range(0, 2) == 0) {
      hands_.Tap(*strips_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(strips_.size())))]);
    } else {
      // IsFalling is read again before each press, so steering stops once the brick drops.
      for (int presses = random_.Range(0, kMostPresses); presses > 0 && !game_.IsFalling(); --presses)
        hands_.Key(random_.Range(0, 2) == 0 ? engine::Key::Left : engine::Key::Right);
      if (!game_.IsFalling()) hands_.Key(engine::Key::Down);
    }
    // Game over also ends the wait, even if IsFalling still holds.
    hands_.WaitUntil([this] { return !game_.IsFalling() || game_.IsOver(); });
    return !game_.IsOver();
  }

 private:
  GameControllerFallingBricks& game_;
  AutoPlayerHands& hands_;
  engine::Random& random_;
  std::vector<engine::GameObject*> strips_;
};

}  // namespace

std::unique_ptr<AutoPlayer> MakeFallingBricksAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                        engine::Random& random, AutoPlayStyle style) {
  return MakeAutoPlayerOf<FallingBricksAutoPlayer, GameControllerFallingBricks>(game, hands, random, style);
}

}  // namespace numbricks
