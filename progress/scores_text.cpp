#include "progress/scores_text.h"

namespace numbricks {

namespace {

void AppendMember(std::string& text, const char* name, int value) {
  text += ",\"";
  text += name;
  text += "\":";
  text += std::to_string(value);
}

}  // namespace

const std::string& ScoresText::Of(const GameScores& scores) {
  if (scores.Best() != formatted_) {
    formatted_ = scores.Best();
    // The days come from saves that may have been edited: the JSON writer
    // escapes them, and puts a replacement for bytes that are not UTF-8.
    best_ = scores.ToJson()["best"].dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  text_ = "{\"best\":";
  text_ += best_;
  AppendMember(text_, "played", scores.Played());
  AppendMember(text_, "moves", scores.Moves());
  AppendMember(text_, "movesThisGame", scores.MovesThisGame());
  AppendMember(text_, "largestThisGame", scores.LargestThisGame());
  text_ += '}';
  return text_;
}

}  // namespace numbricks
