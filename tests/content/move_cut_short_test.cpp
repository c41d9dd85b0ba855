// A move cut short by a switch to another game is taken back whole: the
// game shown again has the board, score, best and coins it had before the
// move, in memory and in the store, never the coin or the points of a move
// whose board was not kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "games/tapmerge/catalogue_entry.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/tapmerge/game_controller_tap_merge.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"

namespace numbricks::content {
namespace {

class MoveCutShortTest : public ::testing::Test,
                         public testing_support::MemoryStore,
                         public testing_support::SceneRunner {
 protected:
  MoveCutShortTest() : SceneRunner(prefs) {
    testing_support::MarkHowTosSeen(prefs);
    runtime.LoadScene(kMainScene);
    driver.RunFor(0.5f);
  }

  GameControllerTapMerge* Shown() { return ShownGame<GameControllerTapMerge>(); }
  void Tap(const char* name) {
    driver.Click(*runtime.ActiveScene().FindActive(name));
    driver.RunFor(0.5f);
  }
  std::vector<int> Board(const GameControllerTapMerge& game) {
    return testing_support::CellsOf(game.bricksCount, [&](Coords c) { return game.BrickAt(c)->Number(); });
  }
  // A brick with an equal neighbour.
  NumberedBrick* Mergeable(const GameControllerTapMerge& game) {
    for (int x = 0; x < game.bricksCount.x; ++x)
      for (int y = 0; y + 1 < game.bricksCount.y; ++y)
        if (game.BrickAt({x, y})->Number() == game.BrickAt({x, y + 1})->Number()) return game.BrickAt({x, y});
    return nullptr;
  }
  std::string Record() { return prefs.GetString(TapMergeGame().name); }
};

TEST_F(MoveCutShortTest, ASwitchInTheMiddleOfAMoveTakesTheMoveBack) {
  Tap("Navigation/Next");
  GameControllerTapMerge* game = Shown();
  ASSERT_NE(game, nullptr);
  game->coinProbability = 1;
  // A first whole move, so that the store holds the board.
  ASSERT_NE(Mergeable(*game), nullptr);
  driver.Click(Mergeable(*game)->gameObject());
  driver.RunFor(3);
  ASSERT_FALSE(game->IsAnimating());
  auto& progress = UserProgress::Current(runtime);
  const auto record = progress.GetGameState<GameState>(TapMergeGame().name);
  const std::vector<int> board = Board(*game);
  const int score = record->Score(), best = record->TopScore(), coins = progress.Coins();
  const std::string stored = Record();
  ASSERT_NE(Mergeable(*game), nullptr);

  // The next move, cut short once its coin has dropped and its points counted.
  driver.Click(Mergeable(*game)->gameObject());
  for (int frame = 0; frame < 600 && progress.Coins() == coins; ++frame) driver.Step();
  ASSERT_GT(progress.Coins(), coins);
  ASSERT_GT(record->Score(), score);
  ASSERT_TRUE(game->IsAnimating()) << "the move is still under way";
  Tap("Navigation/Previous");
  Tap("Navigation/Next");

  game = Shown();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Board(*game), board);
  EXPECT_EQ(record->Score(), score);
  EXPECT_EQ(record->TopScore(), best);
  EXPECT_EQ(progress.Coins(), coins);
  EXPECT_EQ(Record(), stored);
  EXPECT_EQ(nlohmann::json::parse(prefs.GetString(UserProgress::kKey))["coins"], coins);
}

}  // namespace
}  // namespace numbricks::content
