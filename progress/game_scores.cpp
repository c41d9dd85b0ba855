#include "progress/game_scores.h"

#include <algorithm>

#include "common/saturating.h"

namespace numbricks {

namespace {

// Reads a count that no play makes negative; a negative one is mended to 0.
void ReadCount(JsonReader& reader, const char* name, int& target) {
  reader.Read(name, target);
  if (target >= 0) return;
  reader.Mended(name, "was " + std::to_string(target) + ", made 0");
  target = 0;
}

}  // namespace

void GameScores::CountMove(int largestOnBoard) {
  moves_ = SaturatingAdd(moves_, 1);
  movesThisGame_ = SaturatingAdd(movesThisGame_, 1);
  largestThisGame_ = std::max(largestThisGame_, largestOnBoard);
}

FinishedGame GameScores::FinishGame(int score, const std::string& date, int largestOnBoard) {
  played_ = SaturatingAdd(played_, 1);
  const ScoreEntry entry{score, date, std::max(largestThisGame_, largestOnBoard)};
  movesThisGame_ = 0;
  largestThisGame_ = 0;
  // After every equal score: a tie does not push an older game down.
  const auto at = std::upper_bound(best_.begin(), best_.end(), score,
                                   [](int value, const ScoreEntry& kept) { return value > kept.score; });
  const auto rank = static_cast<std::size_t>(at - best_.begin());
  if (rank >= kKept) return {entry, std::nullopt};
  best_.insert(at, entry);
  if (best_.size() > kKept) best_.resize(kKept);
  return {entry, rank};
}

nlohmann::ordered_json GameScores::ToJson() const {
  nlohmann::ordered_json best = nlohmann::ordered_json::array();
  for (const ScoreEntry& entry : best_) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["score"] = entry.score;
    json["date"] = entry.date;
    json["largest"] = entry.largest;
    best.push_back(std::move(json));
  }
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["best"] = std::move(best);
  json["played"] = played_;
  json["moves"] = moves_;
  json["movesThisGame"] = movesThisGame_;
  json["largestThisGame"] = largestThisGame_;
  return json;
}

void GameScores::FromJson(JsonReader& reader) {
  if (reader.Has("best")) {
    std::vector<ScoreEntry> best;
    const bool list = reader.ReadObjects("best", [&](JsonReader& element) {
      const int before = element.ProblemCount();
      ScoreEntry entry;
      element.Read("score", entry.score);
      element.Read("date", entry.date);
      element.Read("largest", entry.largest);
      // An entry that does not read whole is dropped; the others stay.
      if (element.ProblemCount() == before) best.push_back(std::move(entry));
    });
    if (list) {
      // Kept in order whatever the text held, so a new game finds its rank.
      std::stable_sort(best.begin(), best.end(),
                       [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
      if (best.size() > kKept) best.resize(kKept);
      best_ = std::move(best);
    }
  }
  ReadCount(reader, "played", played_);
  ReadCount(reader, "moves", moves_);
  ReadCount(reader, "movesThisGame", movesThisGame_);
  ReadCount(reader, "largestThisGame", largestThisGame_);
}

}  // namespace numbricks
