#pragma once
// A lines game in its real scene, driven frame by frame through pointer
// clicks. Boards are set up the way a player's device holds them: a saved
// record under the game's id in the preferences store, which the game
// restores when it starts.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "art/sounds.h"
#include "board/numbered_brick.h"
#include "games/lines/game_controller.h"
#include "progress/user_progress.h"
#include "support/coords_printing.h"
#include "support/scene_runner.h"

namespace numbricks::testing {

using testing_support::AnimatorState;
using testing_support::WithMoveDuration;

// The 9 x 9 board as the saved record stores it.
struct SavedBoard : testing_support::SavedCells<9, 9> {
  SavedBoard& Set(Coords c, int number) {
    (*this)[c] = number;
    return *this;
  }
  // Every cell not listed as empty gets a number no other cell carries, so
  // nothing there can ever form a group; the cells set afterwards are the
  // ones a case is about.
  static SavedBoard FilledExcept(const std::vector<Coords>& empties) {
    SavedBoard board;
    for (int i = 0; i < kW * kH; ++i) board.cells[static_cast<std::size_t>(i)] = 1000 + i;
    for (Coords c : empties) board.Set(c, 0);
    return board;
  }
};

class LinesGameTest : public ::testing::Test,
                      public testing_support::MemoryStore,
                      public testing_support::SceneRunner {
 protected:
  static constexpr float kMove = 0.1f;   // move duration of every brick in these tests
  static constexpr float kFrame = 0.01f;

  struct Options {
    bool hexagonal = false;
    float coinProbability = 0;
    int nextBricksCount = 3;
  };

  LinesGameTest() : SceneRunner(prefs, kFrame) {}
  using SceneRunner::Run;  // not the test's own

  std::string Id() const { return options.hexagonal ? "LinesHexagonal" : "Lines"; }

  void Seed(const SavedBoard& board, int score = 0, int topScore = 0) {
    nlohmann::ordered_json record;
    record["score"] = score;
    record["topScore"] = topScore;
    record["field"] = board.cells;
    SeedRecord(Id(), record);
  }

  // Loads the scene, sets the template values the cases rely on before the
  // game starts, then runs the first frame (start-up) and lets the board's
  // entry animation finish.
  void StartGame() {
    game_ = LoadGame<GameController>(Id());
    ASSERT_NE(game_, nullptr);
    game_->coinProbability = options.coinProbability;
    game_->nextBricksCount = options.nextBricksCount;
    game_->brickPrefab = WithMoveDuration(game_->brickPrefab, kMove);
    game_->GameOver.Subscribe([this] { ++gameOvers; });
    Run(0.3f);
  }

  GameController& game() { return *game_; }
  engine::GameObject& board() { return *game_->fieldTransform.Get(); }
  GameState& record() { return *UserProgress::Current(runtime).GetGameState<GameState>(Id()); }

  int NumberAt(Coords c) {
    NumberedBrick* brick = game_->BrickAt(c);
    return brick ? brick->Number() : 0;
  }
  int BrickCount() {
    int count = 0;
    for (int x = 0; x < SavedBoard::kW; ++x)
      for (int y = 0; y < SavedBoard::kH; ++y) count += game_->BrickAt({x, y}) != nullptr;
    return count;
  }
  // The empty cell objects, x outer, y inner, in the order they join the board.
  engine::GameObject& CellObject(Coords c) {
    std::size_t index = static_cast<std::size_t>(c.x * SavedBoard::kH + c.y);
    for (engine::GameObject* child : board().Children())
      if (child->Name() == "Cell" && index-- == 0) return *child;
    throw std::out_of_range("no such cell");
  }
  engine::Vec2 CellPosition(Coords c) { return CellObject(c).rect.anchoredPosition; }
  static engine::Vec2 PositionOf(const NumberedBrick& brick) { return brick.rectTransform().anchoredPosition; }

  // A click where the player sees the cell: on its brick when it has one.
  void ClickCell(Coords c) { driver.Click(engine::HeadlessDriver::Centre(CellObject(c))); }
  void Move(Coords from, Coords to) {
    ClickCell(from);
    ClickCell(to);
  }

  // Gives the preview the numbers a case needs (the game reads them when the
  // new bricks arrive).
  void SetPreview(const std::vector<int>& numbers) {
    const auto& preview = game_->NextBricks();
    ASSERT_EQ(preview.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) preview[i]->SetNumber(numbers[i]);
  }
  std::vector<int> PreviewNumbers() {
    std::vector<int> numbers;
    for (const auto& brick : game_->NextBricks()) numbers.push_back(brick ? brick->Number() : -1);
    return numbers;
  }

  // The field array of the stored record; absent when nothing was stored.
  std::optional<std::vector<int>> StoredField() { return SceneRunner::StoredField(Id()); }

  Options options;
  int gameOvers = 0;

 private:
  GameController* game_ = nullptr;
};

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace numbricks::testing
