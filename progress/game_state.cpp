#include "progress/game_state.h"

#include <algorithm>
#include <string>
#include <utility>

namespace numbricks {

void GameState::SetScore(int value) {
  score_ = value;
  if (topScore_ < value) topScore_ = value;
  // Raised last, so listeners see both scores updated: with a top of 50, a score of 70 gives 70
  // and 70.
  StateUpdate.Raise();
}

nlohmann::ordered_json GameState::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["score"] = score_;
  json["topScore"] = topScore_;
  json["field"] = field_;
  return json;
}

std::string GameState::ToText() const {
  JsonObjectText text;
  WriteMembers(text);
  return std::move(text).Close();
}

void GameState::WriteMembers(JsonObjectText& text) const {
  text.Member("score", score_);
  text.Member("topScore", topScore_);
  text.Member("field", field_);
}

void GameState::FromJson(JsonReader& reader) {
  reader.Read("score", score_);
  reader.Read("topScore", topScore_);
  reader.Read("field", field_);
  // No play makes a negative score or a best below the score: set right,
  // so the counters never show what the game cannot reach.
  if (score_ < 0) {
    reader.Mended("score", "was " + std::to_string(score_) + ", made 0");
    score_ = 0;
  }
  if (topScore_ < 0) {
    reader.Mended("topScore", "was " + std::to_string(topScore_) + ", made 0");
    topScore_ = 0;
  }
  // A text without a best reads as best 0 (the game lifts it with the next
  // score); only a best written below the score is set right.
  if (reader.Has("topScore") && topScore_ < score_) {
    reader.Mended("topScore", "was below the score, made the score");
    topScore_ = score_;
  }
  // A board with a negative brick is no board any game dealt: it is not
  // restored, and the game deals a fresh one.
  if (std::any_of(field_.begin(), field_.end(), [](int cell) { return cell < 0; })) {
    reader.Reject("field", "an array of brick numbers (0 for an empty cell)");
    field_.clear();
  }
}

nlohmann::ordered_json GameStateLines::ToJson() const {
  auto json = GameState::ToJson();
  // A record that announces nothing keeps the plain record's form.
  if (!nextBricks_.empty()) json["nextBricks"] = nextBricks_;
  return json;
}

std::string GameStateLines::ToText() const {
  JsonObjectText text;
  WriteMembers(text);
  if (!nextBricks_.empty()) text.Member("nextBricks", nextBricks_);
  return std::move(text).Close();
}

void GameStateLines::FromJson(JsonReader& reader) {
  GameState::FromJson(reader);
  // Written only when there are some: a text without them announces none.
  nextBricks_.clear();
  reader.Read("nextBricks", nextBricks_);
}

nlohmann::ordered_json GameStateBlocks::ToJson() const {
  auto json = GameState::ToJson();
  json["figures"] = figures_;
  json["figureRotations"] = figureRotations_;
  return json;
}

void GameStateBlocks::FromJson(JsonReader& reader) {
  GameState::FromJson(reader);
  const int problemsBefore = reader.ProblemCount();
  reader.Read("figures", figures_);
  if (!std::all_of(figures_.begin(), figures_.end(), IsFigure))
    reader.Reject("figures", "an array of figure indices (0 to 10, or -1 for an empty slot)");
  reader.Read("figureRotations", figureRotations_);
  if (!std::all_of(figureRotations_.begin(), figureRotations_.end(), IsRotation))
    reader.Reject("figureRotations", "an array of quarter turns (0, 90, 180 or 270)");
  // The waiting figures are part of the board: without them the game would
  // have to guess a shape or an angle it never dealt, so the whole board
  // starts fresh (the scores stay).
  if (reader.ProblemCount() != problemsBefore) {
    figures_.clear();
    figureRotations_.clear();
    SetField({});
  }
}

nlohmann::ordered_json GameStateFallingBricks::ToJson() const {
  auto json = GameState::ToJson();
  json["currentBrick"] = {{"x", currentBrick_.x}, {"y", currentBrick_.y}};
  json["nextBrick"] = nextBrick_;
  return json;
}

void GameStateFallingBricks::FromJson(JsonReader& reader) {
  GameState::FromJson(reader);
  reader.ReadObject("currentBrick", [this](JsonReader& cell) {
    cell.Read("x", currentBrick_.x);
    cell.Read("y", currentBrick_.y);
  });
  reader.Read("nextBrick", nextBrick_);
}

}  // namespace numbricks
