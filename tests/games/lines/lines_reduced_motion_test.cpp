// Reduced motion is a matter of looks: the same moves on the same board with
// the same random numbers end in the same board, score and saved record,
// only sooner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/numbered_brick.h"
#include "progress/reduced_motion.h"
#include "games/lines/game_controller.h"
#include "progress/game_state.h"
#include "progress/user_progress.h"
#include "support/scene_runner.h"

namespace numbricks::testing {
namespace {

constexpr int kH = 9;
constexpr float kFrame = 1.0f / 60;

struct Outcome {
  std::string record;  // as stored
  int score = 0;
  int bricks = 0;
  int travelFrames = 0;  // from the click on the target cell to the brick's arrival
};

// One whole game session of its own: a runtime (so its own progress record
// and random numbers), the lines game from a saved board, two moves.
Outcome Play(bool reduced) {
  engine::MemoryPreferences prefs;
  ReducedMotion::SetOn(prefs, reduced);
  std::vector<int> field(81, 0);
  for (int x = 1; x < 4; ++x) field[static_cast<std::size_t>(x * kH)] = 2;  // a row of three 2s at (1..3, 0)
  field[1] = 2;                                                           // and a fourth at (0, 1)
  field[static_cast<std::size_t>(6 * kH + 6)] = 16;                       // a lone 16 at (6, 6)
  prefs.SetString("Lines", nlohmann::json{{"score", 10}, {"topScore", 50}, {"field", field}}.dump());

  testing_support::SceneRunner run(prefs, {kFrame}, 0x1234);
  engine::HeadlessDriver& driver = run.driver;
  auto* game = run.LoadGame<GameController>("Lines");
  game->coinProbability = 0;
  driver.RunFor(0.5f);
  // The empty cells, x outer, y inner, in the order they join the board.
  std::vector<engine::GameObject*> cells;
  for (engine::GameObject* child : game->fieldTransform->Children())
    if (child->Name() == "Cell") cells.push_back(child);
  auto cell = [&](int x, int y) -> engine::GameObject& { return *cells.at(static_cast<std::size_t>(x * kH + y)); };

  Outcome outcome;
  auto move = [&](Coords from, Coords to) {
    driver.Click(engine::HeadlessDriver::Centre(cell(from.x, from.y)));
    driver.Step(kFrame);
    NumberedBrick* brick = game->BrickAt(from);
    driver.Click(engine::HeadlessDriver::Centre(cell(to.x, to.y)));
    const engine::Vec2 target = cell(to.x, to.y).rect.anchoredPosition;
    int frames = 0;
    while (frames < 600 && brick && (brick->rectTransform().anchoredPosition - target).Length() > 0.01f) {
      driver.Step(kFrame);
      ++frames;
    }
    outcome.travelFrames += frames;
    // What the arrival sets off (new bricks landing one by one, a merge)
    // runs on its own delays: both runs let it finish before the next move.
    driver.RunFor(2.0f);
  };
  move({6, 6}, {6, 1});  // no group: new bricks arrive
  move({0, 1}, {0, 0});  // the row of 2s merges

  outcome.record = prefs.GetString("Lines");
  outcome.score = UserProgress::Current(run.runtime).GetGameState<GameState>("Lines")->Score();
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < kH; ++y) outcome.bricks += game->BrickAt({x, y}) != nullptr;
  return outcome;
}

TEST(LinesReducedMotion, TheSameMovesEndTheSameWayOnlySooner) {
  const Outcome full = Play(false);
  const Outcome reduced = Play(true);
  ASSERT_GT(full.score, 10) << "the case needs its merge";
  EXPECT_EQ(reduced.record, full.record);
  EXPECT_EQ(reduced.score, full.score);
  EXPECT_EQ(reduced.bricks, full.bricks);
  EXPECT_GT(full.travelFrames, 0);
  EXPECT_GT(reduced.travelFrames, 0);
  EXPECT_LT(reduced.travelFrames, full.travelFrames * 0.7) << "travels are shorter";
}

}  // namespace
}  // namespace numbricks::testing
