#pragma once
// The falling-bricks game in its real scene, stepped frame by frame and
// steered through real keys and real pointer events on its column strips.
// Boards are set up the way a player's device holds them: a saved record
// under the game's id, which the game restores when it starts.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/board_geometry.h"
#include "board/numbered_brick.h"
#include "engine/core/rect_transform.h"
#include "engine/input/input.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"
#include "progress/user_progress.h"
#include "support/coords_printing.h"
#include "support/scene_runner.h"

namespace numbricks::testing {

using testing_support::WithMoveDuration;

// The 5 x 7 board as the saved record stores it.
struct FallingBoard : testing_support::SavedCells<5, 7> {
  FallingBoard& Set(Coords c, int number) {
    (*this)[c] = number;
    return *this;
  }
};

class FallingBricksTest : public ::testing::Test,
                          public testing_support::MemoryStore,
                          public testing_support::SceneRunner {
 public:  // table cases drive the game through these
  static constexpr const char* kId = "FallingBricks";
  static constexpr float kMove = 0.05f;       // move duration of every brick in these tests
  static constexpr float kFrame = 1.0f / 64;  // exact in binary, so step times add up exactly
  static constexpr Coords kSpawn{2, 6};

  struct Options {
    float speed = 2;
    float fallSpeed = 32;
    float coinProbability = 0;
  };

  static constexpr Pace kPace{kFrame, 10};

  FallingBricksTest() : SceneRunner(prefs, kPace) {}
  using SceneRunner::Run;  // not the test's own

  void Seed(const FallingBoard& board, Coords current, int next, int score = 0, int topScore = 0) {
    nlohmann::ordered_json record;
    record["score"] = score;
    record["topScore"] = topScore;
    record["field"] = board.cells;
    record["currentBrick"] = {{"x", current.x}, {"y", current.y}};
    record["nextBrick"] = next;
    SeedRecord(kId, record);
  }

  // Loads the game's scene, sets the template values the cases rely on
  // before the game starts, and runs the first frame (start-up).
  void StartGame() {
    game_ = LoadGame<GameControllerFallingBricks>(kId);
    ASSERT_NE(game_, nullptr);
    game_->speed = options.speed;
    game_->fallSpeed = options.fallSpeed;
    game_->coinProbability = options.coinProbability;
    game_->brickPrefab = WithMoveDuration(game_->brickPrefab, kMove);
    game_->GameOver.Subscribe([this] { ++gameOvers; });
    driver.Step(kFrame);
  }

  GameControllerFallingBricks& game() { return *game_; }
  GameStateFallingBricks& record() { return *UserProgress::Current(runtime).GetGameState<GameStateFallingBricks>(kId); }

  int NumberAt(Coords c) {
    NumberedBrick* brick = game_->BrickAt(c);
    return brick ? brick->Number() : 0;
  }
  Coords Current() { return game_->CurrentBrickCell(); }
  int Preview() { return game_->NextBrick() ? game_->NextBrick()->Number() : -1; }
  FallingBoard Board() {
    FallingBoard board;
    for (int x = 0; x < FallingBoard::kW; ++x)
      for (int y = 0; y < FallingBoard::kH; ++y) board.Set({x, y}, NumberAt({x, y}));
    return board;
  }
  // Where a brick in cell c stands on the board.
  engine::Vec2 CellPosition(Coords c) {
    const engine::Vec2 size = engine::layout::LocalRect(*game_->fieldTransform.Get()).Size();
    return SquareBrickPosition({static_cast<float>(c.x), static_cast<float>(c.y)}, size, game_->bricksCount,
                               {0.5f, 0.5f});
  }
  static engine::Vec2 PositionOf(const NumberedBrick& brick) { return brick.rectTransform().anchoredPosition; }

  // Input as the player gives it.
  void Key(engine::Key key) {
    engine::Input::Current(runtime).QueueKey(key, true);
    engine::Input::Current(runtime).QueueKey(key, false);
    driver.Step(kFrame);
  }
  engine::GameObject& Strip(int column) { return game_->columnsParent->Child(static_cast<std::size_t>(column)); }
  engine::Vec2 StripPoint(int column) { return engine::HeadlessDriver::Centre(Strip(column)); }
  void TapColumn(int column) { driver.Click(StripPoint(column)); }

  // Until the landing and its cascade are over and the next brick is in.
  bool RunUntilSettled(float seconds = 10) {
    return RunUntil([this] { return !game_->IsAnimating() || game_->IsOver(); }, seconds);
  }

  // The stored record, parsed; null when nothing was stored.
  nlohmann::json Stored() { return StoredRecord(kId); }
  std::optional<Coords> StoredCurrent() {
    const auto stored = Stored();
    if (stored.is_null()) return std::nullopt;
    return Coords{stored["currentBrick"]["x"].get<int>(), stored["currentBrick"]["y"].get<int>()};
  }

  // Another run of the program on the same store, as after a restart: its
  // first frame (start-up) has run. The fixture's own run is left alone
  // while it lives.
  struct Run2 : testing_support::SceneRunner {
    explicit Run2(engine::PreferencesStore& store) : SceneRunner(store, kPace) {
      game = LoadGame<GameControllerFallingBricks>(kId);
      driver.Step(kFrame);
    }
    int NumberAt(Coords c) const {
      NumberedBrick* brick = game->BrickAt(c);
      return brick ? brick->Number() : 0;
    }
    GameControllerFallingBricks* game = nullptr;
  };
  std::unique_ptr<Run2> RestartProgram() { return std::make_unique<Run2>(prefs); }

  Options options;
  int gameOvers = 0;

 private:
  GameControllerFallingBricks* game_ = nullptr;
};

}  // namespace numbricks::testing
