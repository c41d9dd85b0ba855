#pragma once
// What a game remembers of the games played on it, beside its saved record:
// the ten best finished games (score, day, the largest number reached), how
// many games were finished and how many moves were made, and of the game in
// play its moves so far and the largest number it reached.
//
// A game is finished when it ends (no move left) or when the player starts
// a new one after at least one move of it: a board given up still counts as
// played, and its score may still be among the best. A restart before any
// move counts nothing.
//
// Stored as JSON text under its own key (KeyOf), never inside the game's
// record, so the records keep their form and an older save without it
// simply starts with no scores.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "progress/json_reader.h"

namespace numbricks {

// One finished game among the best.
struct ScoreEntry {
  int score = 0;
  std::string date;  // the day it ended, "YYYY-MM-DD"
  int largest = 0;   // the largest number it reached on the board

  bool operator==(const ScoreEntry&) const = default;
};

// A game as it was finished, and the place it took among the best.
struct FinishedGame {
  ScoreEntry entry;
  std::optional<std::size_t> rank;  // 0 for the best; none when not among the kept ones

  bool operator==(const FinishedGame&) const = default;
};

class GameScores {
 public:
  static constexpr std::size_t kKept = 10;

  // The store's key beside the record of gameId.
  static std::string KeyOf(const std::string& gameId) { return "Scores." + gameId; }

  // Best first; of equal scores the earlier game first.
  const std::vector<ScoreEntry>& Best() const { return best_; }
  int Played() const { return played_; }
  int Moves() const { return moves_; }
  int MovesThisGame() const { return movesThisGame_; }
  int LargestThisGame() const { return largestThisGame_; }

  // A finished move; largestOnBoard is the largest number the board shows after it.
  void CountMove(int largestOnBoard);
  // Finishes the game in play: counts it, and offers it to the best with its
  // score, the day and the largest number it reached (or the board shows now,
  // if that is larger). The next game starts from nothing.
  FinishedGame FinishGame(int score, const std::string& date, int largestOnBoard);

  // Members in stored order: "best" (objects of "score", "date", "largest"),
  // "played", "moves", "movesThisGame", "largestThisGame".
  nlohmann::ordered_json ToJson() const;
  void FromJson(JsonReader& reader);

  bool operator==(const GameScores&) const = default;

 private:
  std::vector<ScoreEntry> best_;
  int played_ = 0;
  int moves_ = 0;
  int movesThisGame_ = 0;
  int largestThisGame_ = 0;
};

}  // namespace numbricks
