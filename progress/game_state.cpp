#include "progress/game_state.h"

#include <algorithm>

namespace numbricks {

void GameState::SetScore(int value) {
  score_ = value;
  if (topScore_ < value) topScore_ = value;
  StateUpdate.Raise();
}

nlohmann::ordered_json GameState::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["score"] = score_;
  json["topScore"] = topScore_;
  json["field"] = field_;
  return json;
}

void GameState::FromJson(JsonReader& reader) {
  reader.Read("score", score_);
  reader.Read("topScore", topScore_);
  reader.Read("field", field_);
}

nlohmann::ordered_json GameStateBlocks::ToJson() const {
  auto json = GameState::ToJson();
  json["figures"] = figures_;
  json["figureRotations"] = figureRotations_;
  return json;
}

void GameStateBlocks::FromJson(JsonReader& reader) {
  GameState::FromJson(reader);
  reader.Read("figures", figures_);
  if (!std::all_of(figures_.begin(), figures_.end(), IsFigure))
    reader.Reject("figures", "an array of figure indices (0 to 10, or -1 for an empty slot)");
  reader.Read("figureRotations", figureRotations_);
  if (!std::all_of(figureRotations_.begin(), figureRotations_.end(), IsRotation))
    reader.Reject("figureRotations", "an array of quarter turns (0, 90, 180 or 270)");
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
