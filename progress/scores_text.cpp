#include "progress/scores_text.h"

#include <utility>

#include "progress/json_text.h"

namespace numbricks {

const std::string& ScoresText::Of(const GameScores& scores) {
  if (scores.Best() != formatted_) {
    formatted_ = scores.Best();
    // The days come from saves that may have been edited: the JSON writer
    // escapes them, and puts a replacement for bytes that are not UTF-8.
    best_ = CompactJsonText(scores.ToJson()["best"]);
  }
  JsonObjectText text;
  text.MemberText("best", best_);
  text.Member("played", scores.Played());
  text.Member("moves", scores.Moves());
  text.Member("movesThisGame", scores.MovesThisGame());
  text.Member("largestThisGame", scores.LargestThisGame());
  text_ = std::move(text).Close();
  return text_;
}

}  // namespace numbricks
