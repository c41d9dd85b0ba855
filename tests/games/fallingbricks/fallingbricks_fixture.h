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

#include "support/coords_printing.h"
#include "board/board_geometry.h"
#include "board/numbered_brick.h"
#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/input/input.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"
#include "progress/user_progress.h"

namespace numbricks::testing {

// A 5 x 7 board as the saved record stores it: cell (x, y) at index x·H + y.
struct FallingBoard {
  static constexpr int kW = 5;
  static constexpr int kH = 7;

  std::vector<int> cells = std::vector<int>(kW * kH, 0);

  FallingBoard& Set(Coords c, int number) {
    cells[static_cast<std::size_t>(c.x * kH + c.y)] = number;
    return *this;
  }
  int At(Coords c) const { return cells[static_cast<std::size_t>(c.x * kH + c.y)]; }
};

class FallingBricksTest : public ::testing::Test {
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

  FallingBricksTest() {
    runtime.GetLog().SetEcho(false);
    content::RegisterContent(runtime);
  }

  void Seed(const FallingBoard& board, Coords current, int next, int score = 0, int topScore = 0) {
    nlohmann::ordered_json record;
    record["score"] = score;
    record["topScore"] = topScore;
    record["field"] = board.cells;
    record["currentBrick"] = {{"x", current.x}, {"y", current.y}};
    record["nextBrick"] = next;
    prefs.SetString(kId, record.dump());
  }

  // Loads the game's scene, sets the template values the cases rely on
  // before the game starts, and runs the first frame (start-up).
  void StartGame() {
    runtime.LoadScene(kId);
    engine::GameObject* root = runtime.ActiveScene().FindActive(std::string("Canvas/") + kId);
    ASSERT_NE(root, nullptr);
    game_ = root->GetComponent<GameControllerFallingBricks>();
    ASSERT_NE(game_, nullptr);
    game_->speed = options.speed;
    game_->fallSpeed = options.fallSpeed;
    game_->coinProbability = options.coinProbability;
    game_->brickPrefab = WithMoveDuration(game_->brickPrefab, kMove);
    game_->GameOver.Subscribe([this] { ++gameOvers; });
    driver.Step(kFrame);
  }

  GameControllerFallingBricks& game() { return *game_; }
  GameStateFallingBricks& record() { return *UserProgress::Current().GetGameState<GameStateFallingBricks>(kId); }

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
    runtime.GetInput().QueueKey(key, true);
    runtime.GetInput().QueueKey(key, false);
    driver.Step(kFrame);
  }
  engine::GameObject& Strip(int column) { return game_->columnsParent->Child(static_cast<std::size_t>(column)); }
  engine::Vec2 StripPoint(int column) { return engine::HeadlessDriver::Centre(Strip(column)); }
  void TapColumn(int column) { driver.Click(StripPoint(column)); }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) driver.Step(kFrame);
  }
  // Steps frames until done() holds; false when it did not within seconds.
  bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      driver.Step(kFrame);
    }
    return done();
  }
  // Until the landing and its cascade are over and the next brick is in.
  bool RunUntilSettled(float seconds = 10) {
    return RunUntil([this] { return !game_->IsAnimating() || game_->IsOver(); }, seconds);
  }

  int Plays(const char* clip) { return runtime.Audio().PlayCount(clip); }

  // The stored record, parsed; null when nothing was stored.
  nlohmann::json Stored() {
    if (!prefs.HasKey(kId)) return nullptr;
    return nlohmann::json::parse(prefs.GetString(kId));
  }
  std::optional<Coords> StoredCurrent() {
    const auto stored = Stored();
    if (stored.is_null()) return std::nullopt;
    return Coords{stored["currentBrick"]["x"].get<int>(), stored["currentBrick"]["y"].get<int>()};
  }

  // Another run of the program on the same store, as after a restart: its
  // first frame (start-up) has run. The fixture's own run is left alone
  // while it lives.
  struct Run2 {
    explicit Run2(engine::PreferencesStore& store) : runtime(store), driver(runtime) {
      runtime.GetLog().SetEcho(false);
      content::RegisterContent(runtime);
      runtime.LoadScene(kId);
      driver.Step(kFrame);
      engine::GameObject* root = runtime.ActiveScene().FindActive(std::string("Canvas/") + kId);
      game = root ? root->GetComponent<GameControllerFallingBricks>() : nullptr;
    }
    int NumberAt(Coords c) const {
      NumberedBrick* brick = game->BrickAt(c);
      return brick ? brick->Number() : 0;
    }
    engine::Runtime runtime;
    engine::HeadlessDriver driver;
    GameControllerFallingBricks* game = nullptr;
  };
  std::unique_ptr<Run2> RestartProgram() { return std::make_unique<Run2>(prefs); }

  static engine::PrefabRef WithMoveDuration(engine::PrefabRef base, float seconds) {
    auto prefab = std::make_shared<engine::Prefab>(*base);
    prefab->build = [base, seconds](engine::GameObject& root) {
      base->build(root);
      if (auto* brick = root.GetComponent<NumberedBrick>()) brick->moveDuration = seconds;
    };
    return prefab;
  }

  Options options;
  int gameOvers = 0;
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};

 private:
  GameControllerFallingBricks* game_ = nullptr;
};

}  // namespace numbricks::testing
