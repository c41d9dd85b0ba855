#pragma once
// A tap-merge game in its real scene, driven frame by frame through pointer
// clicks where the player sees a cell. Boards are set up the way a player's
// device holds them: a saved record under the game's id in the preferences
// store, which the game restores when it starts.
//
// TapMergeWorld is one run of the program (its own store, runtime and
// driver); a case that needs several independent runs makes more of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/numbered_brick.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input.h"
#include "games/tapmerge/game_controller_tap_merge.h"
#include "progress/user_progress.h"
#include "support/coords_printing.h"
#include "support/scene_runner.h"

namespace numbricks::testing {

using testing_support::AnimatorState;
using testing_support::WithMoveDuration;

// The 5 x 5 board as the saved record stores it.
struct TapMergeBoard : testing_support::SavedCells<5, 5> {
  TapMergeBoard& Set(Coords c, int number) {
    (*this)[c] = number;
    return *this;
  }
  // base + (x + 2y) mod 5: five numbers from base up, no two neighbours
  // equal, so nothing merges but what a case sets afterwards.
  static TapMergeBoard Pattern(int base) {
    TapMergeBoard board;
    for (int x = 0; x < kW; ++x)
      for (int y = 0; y < kH; ++y) board.Set({x, y}, base + (x + 2 * y) % 5);
    return board;
  }
};

class TapMergeWorld : public testing_support::MemoryStore, public testing_support::SceneRunner {
 public:
  static constexpr const char* kId = "TapMerge";
  static constexpr float kMove = 0.1f;  // one step of a group's travel, and the fall of the columns
  static constexpr float kDrop = 0.2f;  // the new bricks' way in
  static constexpr float kFrame = 0.01f;

  struct Options {
    float coinProbability = 0;
  };

  explicit TapMergeWorld(std::uint64_t seed = kSeed) : SceneRunner(prefs, {kFrame}, seed) {}

  void Seed(const std::vector<int>& field, int score = 0, int topScore = 0) {
    nlohmann::ordered_json record;
    record["score"] = score;
    record["topScore"] = topScore;
    record["field"] = field;
    SeedRecord(kId, record);
  }
  void Seed(const TapMergeBoard& board, int score = 0, int topScore = 0) { Seed(board.cells, score, topScore); }

  // Loads the game's scene with the template values the cases rely on and
  // runs its first frames (start-up).
  void Start() {
    game_ = LoadGame<GameControllerTapMerge>(kId);
    ASSERT_NE(game_, nullptr);
    game_->coinProbability = options.coinProbability;
    game_->dropDuration = kDrop;
    game_->brickPrefab = WithMoveDuration(game_->brickPrefab, kMove);
    game_->GameOver.Subscribe([this] { ++gameOvers; });
    Run(0.1f);
    NoteBricks();
  }

  GameControllerTapMerge& game() { return *game_; }
  GameState& record() { return *UserProgress::Current(runtime).GetGameState<GameState>(kId); }

  NumberedBrick* BrickAt(Coords c) { return game_->BrickAt(c); }
  int NumberAt(Coords c) {
    NumberedBrick* brick = BrickAt(c);
    return brick ? brick->Number() : 0;
  }
  // The board as shown, in the saved encoding.
  std::vector<int> Numbers() {
    return testing_support::CellsOf({TapMergeBoard::kW, TapMergeBoard::kH}, [this](Coords c) { return NumberAt(c); });
  }

  // Remembers the bricks on the board now, so later ones can be told apart.
  void NoteBricks() {
    noted_.clear();
    for (int x = 0; x < TapMergeBoard::kW; ++x)
      for (int y = 0; y < TapMergeBoard::kH; ++y)
        if (NumberedBrick* brick = BrickAt({x, y})) noted_.emplace_back(brick);
  }
  // The cell holds a brick that came after NoteBricks.
  bool HasNewBrick(Coords c) {
    NumberedBrick* brick = BrickAt(c);
    return brick && std::ranges::none_of(noted_, [brick](const engine::Ref<NumberedBrick>& r) { return r.Get() == brick; });
  }
  // Until the refill after the tap has spawned its bricks (one at cell).
  bool RunUntilRefill(Coords cell) {
    return RunUntil([this, cell] { return HasNewBrick(cell); });
  }

  // Where a brick at cell stands on the board (any cell, also above it).
  engine::Vec2 CellPosition(engine::Vec2 cell) {
    const engine::Vec2 size = engine::layout::LocalRect(*game_->fieldTransform.Get()).Size();
    const engine::Vec2 step{size.x / TapMergeBoard::kW, size.y / TapMergeBoard::kH};
    return {(cell.x + 0.5f) * step.x, (cell.y + 0.5f) * step.y};
  }
  engine::Vec2 CellPosition(Coords c) { return CellPosition(engine::Vec2{static_cast<float>(c.x), static_cast<float>(c.y)}); }
  static engine::Vec2 PositionOf(const NumberedBrick& brick) { return brick.rectTransform().anchoredPosition; }
  // A click where the player sees the cell, whatever is there right now.
  void ClickCell(Coords c) {
    const engine::Rect board = engine::layout::WorldBounds(*game_->fieldTransform.Get());
    driver.Click({board.x + (static_cast<float>(c.x) + 0.5f) * board.width / TapMergeBoard::kW,
                  board.y + (static_cast<float>(c.y) + 0.5f) * board.height / TapMergeBoard::kH});
  }

  // A key pressed and let go, a frame each.
  void Press(engine::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) SceneRunner::Press(key);
  }
  // Until the board takes taps again, or the game is over.
  bool RunUntilIdle(float seconds = 5) {
    return RunUntil([this] { return !game_->IsAnimating() || game_->IsOver(); }, seconds);
  }
  // A tap on the cell and everything it sets off.
  void TapAndSettle(Coords c) {
    ClickCell(c);
    ASSERT_TRUE(RunUntilIdle()) << "the move did not end";
    Run(0.3f);  // the landing squash
  }

  // The field array of the stored record; absent when nothing was stored.
  std::optional<std::vector<int>> StoredField() { return SceneRunner::StoredField(kId); }
  nlohmann::json StoredRecord() { return SceneRunner::StoredRecord(kId); }

  Options options;
  int gameOvers = 0;

 private:
  GameControllerTapMerge* game_ = nullptr;
  std::vector<engine::Ref<NumberedBrick>> noted_;
};

class TapMergeTest : public ::testing::Test, public TapMergeWorld {
 protected:
  using TapMergeWorld::Run;
};

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what, float tolerance = 0.5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace numbricks::testing
