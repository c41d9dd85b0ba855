#pragma once
// A mark that tells the player the best score fell in this game. It follows
// the shown game's record as the score counters do, and remembers the best
// score the game started with: once the top score passes it, the best was
// beaten in this game.
//
// flashFor > 0: the mark shows for that long (unscaled seconds) at the moment
// the best is beaten during play. flashFor = 0: the mark stays shown from then
// until the next game (inside the game-over card, which shows it at the end).
// The component must sit on an object that stays active while the game runs.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "progress/game_state.h"

namespace numbricks {

class NewBestMark : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mark;
  float flashFor = 0;

  // Whether the followed game's best was beaten since it started.
  bool Beaten() const;

  std::string TypeName() const override { return "NewBestMark"; }

 protected:
  void Start() override;

 private:
  void Follow();
  void OnStateUpdate();
  void Show(bool shown);
  void Remember(const GameState& state);

  std::weak_ptr<GameState> followed_;
  int bestBefore_ = 0;
  int lastScore_ = 0;
  bool beaten_ = false;
  int flash_ = 0;  // the flash under way; an earlier one ends silently
  engine::ScopedConnection stateUpdate_;
};

}  // namespace numbricks
