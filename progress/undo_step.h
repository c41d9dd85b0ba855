#pragma once
// One step back: what the last finished move of the game on screen changed,
// kept so that the player can take it back once.
//
// A move keeps the record of its game as it stood before, the coins before
// and the state of the chance that decided it (the bricks it brought, its
// coin rolls). Taken back, the record and the coins return in one
// transaction, and the chance waits for the game's next move: a move played
// again the same way comes out the same, so undoing cannot re-roll a coin
// or a new brick.
//
// No step back crosses the end of a game, a switch to another game, a
// restart or a purchase: the end, the switch and the restart forget the
// step, and a step is refused once the coins or the owned items changed
// since the move (a coin spent stays spent).
//
// One per runtime (engine::Runtime::ClassWide): it outlives the scene
// reload that shows the board taken back, and never a run.

#include <optional>
#include <memory>
#include <string>

#include "progress/game_state.h"

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "progress/game_scores.h"

namespace numbricks {

class UserProgress;

class UndoStep {
 public:
  // What a move found when it started.
  struct Before {
    // The game's record, kept as a copy: it takes its saved form only if
    // the step is taken, when it goes to the store.
    std::shared_ptr<const GameState> record;
    int coins = 0;
    engine::Random::Snapshot chance;  // the random source's state
    // The game's scores: a move taken back was never made, so it is not counted.
    std::optional<GameScores> scores;
  };

  // Raised when a step becomes available or is forgotten.
  engine::Signal<UndoStep> Changed;

  // A move of the game id starts; no step back while it runs.
  void BeginMove(const std::string& gameId, Before before);
  // The move ended with these coins and owned items.
  void EndMove(int coins, std::size_t ownedItems);
  void Forget();

  // True when the last move of gameId ended and nothing since forbids going back.
  bool CanUndo(const std::string& gameId, const UserProgress& progress) const;
  // Takes the step back: the record and the coins as they were, written in
  // one transaction. False, and nothing changed, when CanUndo is false.
  bool Undo(const std::string& gameId, UserProgress& progress);

  // The chance a game's next move must use: the one its move taken back had.
  // Emptied by the taking.
  std::optional<engine::Random::Snapshot> TakeChance(const std::string& gameId);

 private:
  std::string gameId_;
  std::optional<Before> before_;
  bool ended_ = false;
  int coinsAfter_ = 0;
  std::size_t itemsAfter_ = 0;
  // After an undo: the game whose next move replays the chance, and that chance.
  std::string replayGameId_;
  std::optional<engine::Random::Snapshot> replayChance_;
};

}  // namespace numbricks
