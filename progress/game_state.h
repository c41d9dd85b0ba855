#pragma once
// The saved record of one game: the score of the game in progress, the best
// score reached in that game and the board; two games keep a little more.
//
// The progress store caches one instance per game id and hands the same one
// to the game and to the score counters, so the records are shared by
// pointer. The arrays inside are never shared: every get and every set copies.
//
// Board encoding: a board of W columns and H rows is stored as W·H entries,
// cell (x, y) at index x·H + y. An array of any other length (the empty one
// in particular) means there is no board to restore.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/coords.h"
#include "engine/core/event.h"
#include "progress/json_reader.h"
#include "progress/json_text.h"

namespace numbricks {

// The record of the lines and tap-merge games, and the base of the others.
class GameState {
 public:
  GameState() = default;
  GameState(const GameState&) = default;
  GameState& operator=(const GameState&) = default;
  virtual ~GameState() = default;

  // Raised after every write of the score.
  engine::Signal<GameState> StateUpdate;

  int Score() const { return score_; }
  // Stores the score, lifts the top score to it when it is higher, then
  // raises StateUpdate. Never lowers the top score.
  void SetScore(int value);
  int TopScore() const { return topScore_; }

  std::vector<int> GetField() const { return field_; }
  void SetField(const std::vector<int>& field) { field_ = field; }

  // A copy of the same kind, without the copy's subscribers: what a move
  // keeps of the record it may return to.
  virtual std::unique_ptr<GameState> Clone() const { return std::make_unique<GameState>(*this); }

  // Members in stored order: "score", "topScore", "field", then the derived
  // record's own.
  virtual nlohmann::ordered_json ToJson() const;
  // What the store keeps: ToJson's compact text (json_text.h). A record of
  // integers writes it without building the document, as a save after every
  // move asks for it.
  virtual std::string ToText() const;
  // Takes the members present in the reader's object; see JsonReader.
  virtual void FromJson(JsonReader& reader);

 protected:
  // The members ToJson starts with, into an object's text.
  void WriteMembers(JsonObjectText& text) const;

 private:
  int score_ = 0;
  int topScore_ = 0;
  std::vector<int> field_;
};

// The lines games: the announced bricks too, in arrival order, so that
// quitting and starting again does not draw them anew. A record saved
// before they were kept has none, and the game draws them; one without them
// is written without the member.
class GameStateLines : public GameState {
 public:
  std::vector<int> GetNextBricks() const { return nextBricks_; }
  void SetNextBricks(const std::vector<int>& numbers) { nextBricks_ = numbers; }

  std::unique_ptr<GameState> Clone() const override { return std::make_unique<GameStateLines>(*this); }

  nlohmann::ordered_json ToJson() const override;
  std::string ToText() const override;
  void FromJson(JsonReader& reader) override;

 private:
  std::vector<int> nextBricks_;
};

// The block-placement game: the figure in each slot and its rotation.
// A stored figure that is neither a catalogue index nor -1, or a rotation
// that is not a quarter turn, makes the whole text unreadable: the game would
// otherwise have to guess a shape or an angle it never deals.
class GameStateBlocks : public GameState {
 public:
  // The length of the figure catalogue, which the stored indices refer to.
  static constexpr int kFigureCount = 11;
  static constexpr int kEmptySlot = -1;

  static bool IsFigure(int index) { return index == kEmptySlot || (index >= 0 && index < kFigureCount); }
  static bool IsRotation(float degrees) { return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270; }

  // Per slot: index into the figure catalogue, -1 for an empty slot.
  std::vector<int> GetFigures() const { return figures_; }
  void SetFigures(const std::vector<int>& figures) { figures_ = figures; }
  // Per slot: degrees, one of 0, 90, 180, 270.
  std::vector<float> GetFigureRotations() const { return figureRotations_; }
  void SetFigureRotations(const std::vector<float>& rotations) { figureRotations_ = rotations; }

  std::unique_ptr<GameState> Clone() const override { return std::make_unique<GameStateBlocks>(*this); }

  nlohmann::ordered_json ToJson() const override;
  std::string ToText() const override { return CompactJsonText(ToJson()); }
  void FromJson(JsonReader& reader) override;

 private:
  std::vector<int> figures_;
  std::vector<float> figureRotations_;
};

// The falling-bricks game: the falling brick's cell (that brick is part of
// the field too) and the number of the brick that falls next.
class GameStateFallingBricks : public GameState {
 public:
  Coords CurrentBrick() const { return currentBrick_; }
  void SetCurrentBrick(Coords cell) { currentBrick_ = cell; }
  int NextBrick() const { return nextBrick_; }
  void SetNextBrick(int number) { nextBrick_ = number; }

  std::unique_ptr<GameState> Clone() const override { return std::make_unique<GameStateFallingBricks>(*this); }

  nlohmann::ordered_json ToJson() const override;
  std::string ToText() const override { return CompactJsonText(ToJson()); }
  void FromJson(JsonReader& reader) override;

 private:
  Coords currentBrick_;
  int nextBrick_ = 0;
};

}  // namespace numbricks
