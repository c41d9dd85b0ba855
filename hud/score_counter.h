#pragma once
// Shows the score of the game on screen and follows it from game to game: the
// game shown announces itself through the progress record's current game id,
// and the counter switches to that game's record. A rise counts up; a new
// game's number, and a score that falls (a new board), shows at once.

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "hud/counting_label.h"
#include "progress/game_state.h"

namespace numbricks {

class ScoreCounter : public CountingLabel {
 public:
  // The number shown for the followed record.
  virtual int Value() const;

  // The record now followed; none until the current game has one.
  std::shared_ptr<const GameState> FollowedState() const { return currentGameState_.lock(); }

  std::string TypeName() const override { return "ScoreCounter"; }

 protected:
  void Start() override;

 private:
  void OnProgressUpdate();
  // switched: the record is another game's, whose number is no rise.
  void OnStateUpdate(bool switched);

  // The progress record owns the cached records; the counter only looks.
  std::weak_ptr<GameState> currentGameState_;
  engine::ScopedConnection stateUpdate_;
};

}  // namespace numbricks
