/*
 * Passes finished moves and games to the scores of their game id, then has UserProgress save them.
 * An id without scores is ignored, and lastFinish_ then keeps the earlier finish.
 */
#include "progress/score_keeper.h"

#include <ctime>

#include "progress/user_progress.h"

namespace numbricks {

void ScoreKeeper::CountMove(const std::string& gameId, int largestOnBoard) {
  UserProgress& progress = UserProgress::Current(runtime_);
  GameScores* scores = progress.Scores(gameId);
  if (!scores) return;
  scores->CountMove(largestOnBoard);
  progress.SaveScores(gameId);
}

void ScoreKeeper::FinishGame(const std::string& gameId, int score, int largestOnBoard) {
  UserProgress& progress = UserProgress::Current(runtime_);
  GameScores* scores = progress.Scores(gameId);
  if (!scores) return;
  FinishedGame finished = scores->FinishGame(score, Today(), largestOnBoard);
  progress.SaveScores(gameId);
  lastFinish_ = Finish{gameId, std::move(finished)};
}

void ScoreKeeper::GiveUp(const std::string& gameId, int score, int largestOnBoard) {
  const GameScores* scores = UserProgress::Current(runtime_).Scores(gameId);
  // A board restarted before its first move is not recorded as a finished game.
  if (scores && scores->MovesThisGame() > 0) FinishGame(gameId, score, largestOnBoard);
}

std::string ScoreKeeper::Today() const {
  if (!fixedDay_.empty()) return fixedDay_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // The date takes 10 characters and a terminator, which fits for years of four digits.
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &local);
  return day;
}

}  // namespace numbricks
