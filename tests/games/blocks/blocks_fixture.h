#pragma once
// The block-placement game in its own scene, driven frame by frame through
// real pointer presses, drags and releases. Games are set up the way a
// player's device holds them: a saved record under "Blocks", which the game
// restores when it starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/rect_transform.h"
#include "games/blocks/block_figures.h"
#include "games/blocks/game_controller_blocks.h"
#include "progress/user_progress.h"
#include "support/coords_printing.h"
#include "support/scene_runner.h"

namespace numbricks::testing {

inline constexpr const char* kBlocks = "Blocks";

// A saved board of the shipped size, 1 for a brick.
struct BlocksBoard : testing_support::SavedCells<10, 10> {
  BlocksBoard& Set(Coords c, int value = 1) {
    (*this)[c] = value;
    return *this;
  }
  bool At(Coords c) const { return SavedCells::At(c) != 0; }
  // Row y full but for the cells listed.
  BlocksBoard& Row(int y, std::vector<int> gapsAt = {}) {
    for (int x = 0; x < kW; ++x)
      if (std::find(gapsAt.begin(), gapsAt.end(), x) == gapsAt.end()) Set({x, y});
    return *this;
  }
  BlocksBoard& Column(int x, std::vector<int> gapsAt = {}) {
    for (int y = 0; y < kH; ++y)
      if (std::find(gapsAt.begin(), gapsAt.end(), y) == gapsAt.end()) Set({x, y});
    return *this;
  }
  int Count() const { return static_cast<int>(std::count(cells.begin(), cells.end(), 1)); }
};

struct BlocksRecord {
  BlocksBoard board;
  std::vector<int> figures{0, 0, 0};
  std::vector<float> rotations{0, 0, 0};
  int score = 0;
  int topScore = 0;

  std::string Text() const {
    nlohmann::ordered_json json;
    json["score"] = score;
    json["topScore"] = topScore;
    json["field"] = board.cells;
    json["figures"] = figures;
    json["figureRotations"] = rotations;
    return json.dump();
  }
};

// The board a game shows, in the saved encoding.
inline BlocksBoard BoardOf(const GameControllerBlocks& game) {
  BlocksBoard board;
  board.cells = testing_support::CellsOf({BlocksBoard::kW, BlocksBoard::kH}, [&](Coords c) { return game.BrickAt(c) ? 1 : 0; });
  return board;
}

// One runtime with the game's scene; a test may make several in turn.
class BlocksScene : public testing_support::SceneRunner {
 public:
  static constexpr float kFrame = 0.01f;

  explicit BlocksScene(engine::MemoryPreferences& store) : SceneRunner(store, kFrame), prefs(store) {}

  void Seed(const BlocksRecord& record) { prefs.SetString(kBlocks, record.Text()); }

  // Loads the scene, sets what the cases rely on and runs start-up.
  void Start(float coinProbability = 0) {
    game_ = LoadGame<GameControllerBlocks>(kBlocks);
    ASSERT_NE(game_, nullptr);
    game_->coinProbability = coinProbability;
    game_->GameOver.Subscribe([this] { ++gameOvers; });
    driver.Step(kFrame);
  }

  GameControllerBlocks& game() { return *game_; }
  FigureController& Slot(int i) { return *game_->figureControllers[static_cast<std::size_t>(i)].Get(); }
  GameStateBlocks& record() { return *UserProgress::Current(runtime).GetGameState<GameStateBlocks>(kBlocks); }
  std::optional<std::string> Stored() const {
    if (!prefs.HasKey(kBlocks)) return std::nullopt;
    return prefs.GetString(kBlocks);
  }

  // The board as the screen holds it.
  BlocksBoard Board() { return BoardOf(*game_); }

  engine::Vec2 SlotCentre(int i) { return engine::HeadlessDriver::Centre(Slot(i).gameObject()); }

  // Picks the slot's figure up, carries it to where it lands on cell and
  // holds it there (the pick-up glide done).
  void Hold(int slot, Coords cell) {
    const std::optional<engine::Vec2> target = game_->PointerForCell(slot, cell);
    ASSERT_TRUE(target.has_value()) << "slot " << slot << " holds no figure";
    driver.Down(SlotCentre(slot));
    driver.Move(*target);
    Run(0.15f);
  }
  // Drops the slot's figure on cell, the way a player drags it there.
  void Drop(int slot, Coords cell) {
    ASSERT_NO_FATAL_FAILURE(Hold(slot, cell));
    driver.Up(*game_->PointerForCell(slot, cell));
  }

  engine::MemoryPreferences& prefs;
  int gameOvers = 0;

 private:
  GameControllerBlocks* game_ = nullptr;
};

class BlocksGameTest : public ::testing::Test {
 protected:
  engine::MemoryPreferences prefs;
  BlocksScene scene{prefs};
};

}  // namespace numbricks::testing
