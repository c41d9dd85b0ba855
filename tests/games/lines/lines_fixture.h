#pragma once
// A lines game in its real scene, driven frame by frame through pointer
// clicks. Boards are set up the way a player's device holds them: a saved
// record under the game's id in the preferences store, which the game
// restores when it starts.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/coords_printing.h"
#include "board/numbered_brick.h"
#include "content/content.h"
#include "art/sounds.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/lines/game_controller.h"
#include "progress/user_progress.h"

namespace numbricks::testing {

// A W x H board as the saved record stores it: cell (x, y) at index x·H + y.
struct SavedBoard {
  static constexpr int kW = 9;
  static constexpr int kH = 9;

  std::vector<int> cells = std::vector<int>(kW * kH, 0);

  SavedBoard& Set(Coords c, int number) {
    cells[static_cast<std::size_t>(c.x * kH + c.y)] = number;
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

class LinesGameTest : public ::testing::Test {
 protected:
  static constexpr float kMove = 0.1f;   // move duration of every brick in these tests
  static constexpr float kFrame = 0.01f;

  struct Options {
    bool hexagonal = false;
    float coinProbability = 0;
    int nextBricksCount = 3;
  };

  LinesGameTest() {
    runtime.GetLog().SetEcho(false);
    content::RegisterContent(runtime);
  }

  std::string Id() const { return options.hexagonal ? "LinesHexagonal" : "Lines"; }

  void Seed(const SavedBoard& board, int score = 0, int topScore = 0) {
    nlohmann::ordered_json record;
    record["score"] = score;
    record["topScore"] = topScore;
    record["field"] = board.cells;
    prefs.SetString(Id(), record.dump());
  }

  // Loads the scene, sets the template values the cases rely on before the
  // game starts, then runs the first frame (start-up) and lets the board's
  // entry animation finish.
  void StartGame() {
    runtime.LoadScene(Id());
    engine::GameObject* root = runtime.ActiveScene().FindActive("Canvas/" + Id());
    ASSERT_NE(root, nullptr);
    game_ = root->GetComponent<GameController>();
    ASSERT_NE(game_, nullptr);
    game_->coinProbability = options.coinProbability;
    game_->nextBricksCount = options.nextBricksCount;
    game_->brickPrefab = WithMoveDuration(game_->brickPrefab, kMove);
    game_->GameOver.Subscribe([this] { ++gameOvers; });
    Run(0.3f);
  }

  GameController& game() { return *game_; }
  engine::GameObject& board() { return *game_->fieldTransform.Get(); }
  GameState& record() { return *UserProgress::Current().GetGameState<GameState>(Id()); }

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

  void Run(float seconds) {
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) driver.Step(kFrame);
  }
  // Steps frames until done() holds; false when it did not within seconds.
  bool RunUntil(const std::function<bool()>& done, float seconds = 5) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      driver.Step(kFrame);
    }
    return done();
  }

  int Plays(const char* clip) { return runtime.Audio().PlayCount(clip); }
  static std::string AnimatorState(const NumberedBrick& brick) {
    auto* animator = brick.gameObject().GetComponent<engine::Animator>();
    return animator ? animator->CurrentState() : "<none>";
  }

  // The field array of the stored record; absent when nothing was stored.
  std::optional<std::vector<int>> StoredField() {
    if (!prefs.HasKey(Id())) return std::nullopt;
    return nlohmann::json::parse(prefs.GetString(Id()))["field"].get<std::vector<int>>();
  }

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
  GameController* game_ = nullptr;
};

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

}  // namespace numbricks::testing
