#pragma once
// Writes a game's scores as their stored text, the form GameScores::ToJson
// gives, at the pace of the moves: the counts change at every move, the
// list of the best only when a game ends, so the list is formatted once per
// change and the counts around it every time.

#include <string>
#include <vector>

#include "progress/game_scores.h"

namespace numbricks {

class ScoresText {
 public:
  // The compact JSON text of scores.
  const std::string& Of(const GameScores& scores);

 private:
  std::vector<ScoreEntry> formatted_;
  std::string best_ = "[]";
  std::string text_;
};

}  // namespace numbricks
