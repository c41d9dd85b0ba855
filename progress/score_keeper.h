#pragma once
// Counts what the games' scores keep (game_scores.h) as play goes: every
// finished move, and every finished game with its place among the best. The
// writes go where the progress writes of the same move go, so a move, or the
// end of a game, and what it counts reach the store in one transaction.
//
// It remembers the game finished last in this run, so that the game-over
// card can show that game's entry among the best. The day of a finished game
// is the local calendar's, unless a run fixes it (tests, the screenshots).
//
// One per runtime (engine::Runtime::ClassWide).

#include <cstddef>
#include <optional>
#include <string>

#include "progress/game_scores.h"

namespace engine {
class Runtime;
}

namespace numbricks {

class ScoreKeeper {
 public:
  // The game finished last, and where its entry went.
  struct Finish {
    std::string gameId;
    FinishedGame game;
  };

  explicit ScoreKeeper(engine::Runtime& runtime) : runtime_(runtime) {}

  // A move of gameId ended with this largest number on its board.
  void CountMove(const std::string& gameId, int largestOnBoard);
  // The game in play on gameId is over (no move left) or given up for a new
  // one; largestOnBoard is the largest number its board shows now.
  void FinishGame(const std::string& gameId, int score, int largestOnBoard);
  // A restart of gameId: finishes the game in play when it had a move.
  void GiveUp(const std::string& gameId, int score, int largestOnBoard);

  const std::optional<Finish>& LastFinish() const { return lastFinish_; }

  // "YYYY-MM-DD": the fixed day if one was set, else today's local date.
  std::string Today() const;
  void FixToday(std::string day) { fixedDay_ = std::move(day); }

 private:
  engine::Runtime& runtime_;
  std::optional<Finish> lastFinish_;
  std::string fixedDay_;
};

}  // namespace numbricks
