// The gathering of a merging group, shared by the games: every brick glides
// along its path on one clock, a cell per step, with no stop and no hop at
// the cells whatever the frames are like; all arrive together once one step
// per cell of the longest path has run, vanish, and the completion runs once,
// never after its game is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "games/template/brick_prefab.h"
#include "content/themes.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "games/common/brick_game.h"

namespace numbricks::testing {
namespace {

constexpr float kStep = 0.1f;    // the bricks' travel time per cell
constexpr float kCell = 100.0f;  // cell size on the board

// The shared steps of a brick game and nothing else: a row of bricks and the
// gathering of the group at a cell.
class GatheringGame : public BrickGame {
 public:
  std::string TypeName() const override { return "GatheringGame"; }

  NumberedBrick* Place(Coords cell, int number) {
    NumberedBrick* brick = SpawnBrick(cell, number);
    if (brick) brick->moveDuration = kStep;
    return brick;
  }
  // The group at cell gathers there; false when it is too small to.
  bool Gather(Coords cell, Callback onComplete) {
    auto paths = TakeGroup(cell, 2);
    if (!paths) return false;
    AnimateMerge(*paths, std::move(onComplete));
    return true;
  }

 protected:
  void Start() override { field = Grid<engine::Ref<NumberedBrick>>(bricksCount); }
  int GetColorIndex(int) const override { return 0; }
};

// A game of its own on a runtime of its own, a fresh one per case.
struct GatheringBoard {
  GatheringBoard() {
    runtime.GetLog().SetEcho(false);
    content::RegisterThemes(runtime.GetAssets());
    engine::Scene& scene = runtime.ActiveScene();
    engine::GameObject& root = scene.CreateObject("Game");
    engine::GameObject& board = scene.CreateObject("Board", &root);
    board.rect.sizeDelta = {5 * kCell, 2 * kCell};
    game = &root.AddComponent<GatheringGame>();
    game->bricksCount = {5, 2};
    game->fieldTransform = &board;
    game->brickPrefab = BrickPrefab(kCell);
    game->coinProbability = 0;
    driver.Step();
  }

  // A row of 2s at (0, 0) .. (3, 0), to gather at (0, 0): brick x has x
  // cells to go.
  std::vector<engine::Ref<NumberedBrick>> RowOfFour() {
    std::vector<engine::Ref<NumberedBrick>> row;
    for (int x = 0; x < 4; ++x) row.push_back(game->Place({x, 0}, 2));
    return row;
  }
  float CellX(int x) const { return game->CellPosition({x, 0}).x; }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  GatheringGame* game = nullptr;
};

// Frames of these lengths in turn, over and over.
struct Frames {
  const char* what;
  std::vector<float> pattern;
};

TEST(MergeTravel, EveryBrickIsWhereTheElapsedTimeTakesItAndAllArriveAfterOneStepPerCell) {
  const Frames cases[] = {
      {"a steady 60 Hz", {1.0f / 60}},
      {"frames that divide a step", {kStep / 8}},
      {"a stuttering frame rate", {0.016f, 0.033f, 0.008f, 0.05f, 0.021f}},
      {"a hitch longer than a cell", {0.016f, 0.016f, 0.17f, 0.016f}},
      {"a frame longer than the whole gathering", {0.02f, 0.5f}},
      {"a first frame longer than the whole gathering", {0.5f}},
  };
  for (const Frames& c : cases) {
    SCOPED_TRACE(c.what);
    GatheringBoard world;
    GatheringGame* game = world.game;
    const auto row = world.RowOfFour();

    std::size_t next = 0;
    auto frame = [&] { return c.pattern[next++ % c.pattern.size()]; };
    // The frame the gathering starts in counts toward it, as for every move.
    double elapsed = frame();
    world.driver.Step(static_cast<float>(elapsed));
    int completions = 0;
    ASSERT_TRUE(game->Gather({0, 0}, [&] { ++completions; }));

    const double arrival = 3 * kStep;
    for (int i = 0; i < 200 && elapsed < arrival - 1e-5; ++i) {
      SCOPED_TRACE("after " + std::to_string(elapsed) + " s");
      EXPECT_EQ(completions, 0) << "arrived early";
      // Brick x has x cells to go and sets off once 3 - x steps have run.
      for (int x = 1; x <= 3; ++x) {
        ASSERT_TRUE(row[static_cast<std::size_t>(x)]) << "brick " << x << " vanished early";
        const double covered = std::clamp(elapsed / kStep - (3 - x), 0.0, static_cast<double>(x));
        EXPECT_NEAR(row[static_cast<std::size_t>(x)]->rectTransform().anchoredPosition.x,
                    world.CellX(x) - covered * kCell,
                    0.05)
            << "brick " << x;
        EXPECT_EQ(row[static_cast<std::size_t>(x)]->rectTransform().anchoredPosition.y, game->CellPosition({0, 0}).y);
      }
      const float dt = frame();
      elapsed += dt;
      world.driver.Step(dt);
    }
    EXPECT_EQ(completions, 1) << "in the first frame that reaches three steps";
    world.driver.Step();
    for (int x = 1; x <= 3; ++x) EXPECT_FALSE(row[static_cast<std::size_t>(x)]) << "brick " << x << " still shown";
    ASSERT_TRUE(row[0]) << "the target stays";
    EXPECT_EQ(game->BrickAt({0, 0}), row[0].Get());
    world.driver.RunFor(1.0f);
    EXPECT_EQ(completions, 1);
  }
}

TEST(MergeTravel, TheCompletionRunsOnceAndNeverOnceTheGameIsGone) {
  struct Case {
    const char* what;
    int destroyBrickAfterFrames;  // -1: none
    bool destroyGame;
    int completions;
  };
  const Case cases[] = {
      {"undisturbed", -1, false, 1},
      {"a travelling brick destroyed on its way", 5, false, 1},
      {"the game destroyed on the way", 5, true, 0},
      {"the game destroyed as the bricks set off", 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GatheringBoard fresh;
    const auto row = fresh.RowOfFour();
    auto completions = std::make_shared<int>(0);
    GatheringGame* game = fresh.game;
    ASSERT_TRUE(game->Gather({0, 0}, [completions, game] {
      ++*completions;
      EXPECT_TRUE(game->BrickAt({0, 0})) << "the game is still there";
    }));
    for (int i = 0; i < c.destroyBrickAfterFrames; ++i) fresh.driver.Step();
    if (c.destroyGame) fresh.runtime.ActiveScene().Destroy(game->gameObject());
    else if (c.destroyBrickAfterFrames >= 0) fresh.runtime.ActiveScene().Destroy(row[2]->gameObject());
    fresh.driver.RunFor(2.0f);
    EXPECT_EQ(*completions, c.completions);
    EXPECT_EQ(fresh.runtime.ActiveScene().TaskCount(), 0u);
    for (int x = 1; x <= 3; ++x) EXPECT_FALSE(row[static_cast<std::size_t>(x)]);
  }
}

// Siblings draw in order: a travelling brick comes after every brick it may
// pass, so its number is never hidden under another, and under what the
// board shows above all bricks.
TEST(MergeTravel, TravellingBricksAreDrawnOverTheOtherBricksAndUnderTheBoardsMarks) {
  GatheringBoard world;
  GatheringGame* game = world.game;
  const auto row = world.RowOfFour();
  NumberedBrick* bystander = game->Place({1, 1}, 7);
  engine::GameObject& mark = world.runtime.ActiveScene().CreateObject("Cursor", game->fieldTransform.Get());
  ASSERT_TRUE(game->Gather({0, 0}, {}));
  for (int x = 1; x <= 3; ++x) {
    SCOPED_TRACE(x);
    const int index = row[static_cast<std::size_t>(x)]->gameObject().SiblingIndex();
    EXPECT_GT(index, row[0]->gameObject().SiblingIndex()) << "over the target";
    EXPECT_GT(index, bystander->gameObject().SiblingIndex()) << "over the bricks beside its way";
    EXPECT_LT(index, mark.SiblingIndex()) << "under the board's marks";
  }
}

}  // namespace
}  // namespace numbricks::testing
