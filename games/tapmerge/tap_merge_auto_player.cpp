/*
 * Plays the tap-merge game move by move: it gathers the cells whose brick equals an orthogonal
 * neighbour, taps a random one and settles before reporting true. With no such cell left it makes
 * one last tap and reports false. Game, hands and random source are held by reference, so they
 * must outlive the player.
 */
#include "games/tapmerge/tap_merge_auto_player.h"

#include <vector>

#include "games/tapmerge/game_controller_tap_merge.h"

namespace numbricks {

namespace {

class TapMergeAutoPlayer final : public AutoPlayer {
 public:
  TapMergeAutoPlayer(GameControllerTapMerge& game, AutoPlayerHands& hands, engine::Random& random, AutoPlayStyle)
      : game_(game), hands_(hands), random_(random) {}

  bool Move() override {
    if (!game_.IsOver() && Tap()) return true;
    EndGame();
    return false;
  }

 private:
  int NumberAt(Coords c) const {
    const NumberedBrick* brick = game_.BrickAt(c);
    return brick ? brick->Number() : 0;
  }

  // One random tap on a brick with an equal neighbour, played to its end.
  // False when no such brick is left.
  bool Tap() {
    const Coords size = game_.bricksCount;
    candidates_.clear();
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) {
        const int n = NumberAt({x, y});
        // Empty cells read as 0, and n > 0 keeps two of them from counting as a pair. Looking at
        // all four sides lists every brick of a group, so a larger group is likelier to be tapped.
        if (n > 0 && ((x + 1 < size.x && NumberAt({x + 1, y}) == n) || (y + 1 < size.y && NumberAt({x, y + 1}) == n) ||
                      (x > 0 && NumberAt({x - 1, y}) == n) || (y > 0 && NumberAt({x, y - 1}) == n)))
          candidates_.push_back({x, y});
      }
    if (candidates_.empty()) return false;
    const Coords cell = candidates_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(candidates_.size())))];
    hands_.Tap(game_.BrickAt(cell)->gameObject());
    hands_.Settle();
    return true;
  }

  void EndGame() {
    if (game_.IsOver()) return;
    // The refused tap still runs the game's CheckGameOver. A fresh board dealt without a pair
    // needs this, as Start checks only a loaded one.
    hands_.Tap(game_.BrickAt({0, 0})->gameObject());
    hands_.Settle();
  }

  GameControllerTapMerge& game_;
  AutoPlayerHands& hands_;
  engine::Random& random_;
  std::vector<Coords> candidates_;
};

}  // namespace

std::unique_ptr<AutoPlayer> MakeTapMergeAutoPlayer(BaseGameController& game, AutoPlayerHands& hands,
                                                   engine::Random& random, AutoPlayStyle style) {
  return MakeAutoPlayerOf<TapMergeAutoPlayer, GameControllerTapMerge>(game, hands, random, style);
}

}  // namespace numbricks
