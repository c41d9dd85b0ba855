// One tap of the tap-merge game, step by step: the group's travel into the
// tapped cell, the new number and the score, the coin, the fall of the
// columns, the new bricks from above, the shake of a tap with nothing to
// merge, and which taps count while a move runs.

#include <cmath>
#include <map>
#include <utility>

#include "engine/ui/graphic.h"
#include "tests/games/tapmerge/tapmerge_fixture.h"

namespace numbricks::testing {
namespace {

using BrickRef = engine::Ref<NumberedBrick>;

// A board of 6..10 with the group's cells set to number, and a spare pair of
// 20s standing in the right column, which keeps the game going whatever the
// new bricks bring.
TapMergeBoard WithGroup(const std::vector<Coords>& group, int number) {
  TapMergeBoard board = TapMergeBoard::Pattern(6);
  board.Set({4, 3}, 20).Set({4, 4}, 20);
  for (Coords c : group) board.Set(c, number);
  return board;
}

bool Moved(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) > 0.01f || std::abs(a.y - b.y) > 0.01f; }

// ---------------------------------------------------------------- the travel

TEST_F(TapMergeTest, ARowOfFiveTappedAtItsEndGathersOneStepAtATimeAndArrivesTogether) {
  Seed(WithGroup({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1));
  Start();
  const BrickRef tapped = BrickAt({0, 0});
  std::map<int, BrickRef> travellers;  // by the column they start in
  std::map<int, engine::Vec2> last;
  for (int x = 1; x <= 4; ++x) {
    travellers[x] = BrickAt({x, 0});
    last[x] = PositionOf(*travellers[x]);
  }

  ClickCell({0, 0});
  // Each phase: the bricks that move together, and for how many frames.
  std::vector<std::pair<std::set<int>, int>> phases;
  bool vanished = false;
  for (int frame = 0; frame < 200 && !vanished; ++frame, driver.Step(kFrame)) {
    std::set<int> moving;
    int alive = 0;
    for (auto& [x, brick] : travellers) {
      if (!brick) continue;
      ++alive;
      const engine::Vec2 now = PositionOf(*brick);
      EXPECT_FLOAT_EQ(now.y, CellPosition(Coords{0, 0}).y) << "the row travels along itself";
      if (Moved(now, last[x])) moving.insert(x);
      last[x] = now;
    }
    if (alive == 0) {
      vanished = true;
      break;
    }
    ASSERT_EQ(alive, 4) << "the group vanishes all at once";
    for (int x : moving) EXPECT_FLOAT_EQ(last[x].x, last[*moving.begin()].x) << "movers of a step move as one";
    if (moving.empty()) continue;
    if (phases.empty() || phases.back().first != moving)
      phases.push_back({moving, 1});
    else
      ++phases.back().second;
    EXPECT_EQ(Plays("TapMergePop"), 0) << "the merge sounds on arrival";
  }
  ASSERT_TRUE(vanished);
  const std::vector<std::set<int>> expected = {{4}, {3, 4}, {2, 3, 4}, {1, 2, 3, 4}};
  ASSERT_EQ(phases.size(), expected.size());
  for (std::size_t step = 0; step < expected.size(); ++step) {
    SCOPED_TRACE("step " + std::to_string(step + 1));
    EXPECT_EQ(phases[step].first, expected[step]);
    EXPECT_NEAR(phases[step].second, kMove / kFrame, 2) << "frames of the step";
  }
  ASSERT_TRUE(tapped);
  EXPECT_EQ(tapped->Number(), 2);
  EXPECT_EQ(tapped->ColorIndex(), 1);
  EXPECT_EQ(record().Score(), 2);
  EXPECT_EQ(Plays("TapMergePop"), 1);
}

// The tapped brick goes up by one; the score by the new number, whatever the
// size of the group; the board and the score are stored after the tap.
TEST_F(TapMergeTest, TheTappedBrickGoesUpByOneAndTheScoreByTheNewNumber) {
  struct Case {
    const char* name;
    std::vector<Coords> group;  // tapped cell first
    int number;
  };
  const Case cases[] = {
      {"a pair of 2s", {{0, 0}, {1, 0}}, 2},
      {"a row of five 1s", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1},
      {"a square of 4s tapped at its top", {{1, 1}, {0, 0}, {1, 0}, {0, 1}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapMergeWorld world;
    world.Seed(WithGroup(c.group, c.number), 10, 12);
    world.Start();
    const BrickRef tapped = world.BrickAt(c.group.front());
    world.ClickCell(c.group.front());
    engine::GameObject* gain = nullptr;
    ASSERT_TRUE(world.RunUntil([&] { return (gain = world.runtime.ActiveScene().FindActive("Canvas/TapMerge/ScoreGain")); }));
    EXPECT_EQ(gain->GetComponent<engine::ui::Text>()->text, "+" + std::to_string(c.number + 1)) << "the points rise from the brick";
    ASSERT_TRUE(world.RunUntilIdle());
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->Number(), c.number + 1);
    EXPECT_EQ(world.record().Score(), 10 + c.number + 1);
    EXPECT_EQ(world.record().TopScore(), 10 + c.number + 1);
    EXPECT_EQ(world.Plays("TapMergePop"), 1);
    const nlohmann::json stored = world.StoredRecord();
    EXPECT_EQ(stored["field"], nlohmann::json(world.Numbers())) << "the stored board is the one shown";
    EXPECT_EQ(stored["score"], 10 + c.number + 1);
    EXPECT_TRUE(std::ranges::none_of(world.Numbers(), [](int n) { return n == 0; })) << "the board is full again";
  }
}

// The board is full, so a brick always stands above the merged one: the
// points rise only as far as the room below its number, whose middle they
// never reach, and start where they always do, on the merged brick's top.
TEST_F(TapMergeTest, ThePointsNeverRiseIntoTheNumberOfTheBrickAbove) {
  TapMergeWorld world;
  world.Seed(WithGroup({{0, 0}, {1, 0}}, 2));  // column 0 keeps its bricks
  world.Start();
  const BrickRef above = world.BrickAt({0, 1});
  world.ClickCell({0, 0});
  engine::GameObject* gain = nullptr;
  ASSERT_TRUE(world.RunUntil([&] { return (gain = world.runtime.ActiveScene().FindActive("Canvas/TapMerge/ScoreGain")); }));
  const engine::Ref<engine::GameObject> shown(gain);
  ASSERT_TRUE(above);
  const engine::Rect merged = engine::layout::WorldBounds(world.BrickAt({0, 0})->gameObject());
  EXPECT_NEAR(engine::layout::WorldBounds(*gain).y, merged.y + merged.height, 1.0f);
  float highest = 0;
  for (int frame = 0; shown && frame < 200; ++frame) {
    const engine::Rect points = engine::layout::WorldBounds(*gain);
    highest = std::max(highest, points.y + points.height);
    world.driver.Step(TapMergeWorld::kFrame);
  }
  EXPECT_FALSE(shown) << "gone in its time";
  EXPECT_LT(highest, engine::layout::WorldBounds(above->gameObject()).Center().y)
      << "it reached the middle of the brick above, where its number stands";
}

// ---------------------------------------------------------------- gravity and the refill

// An L of 1s across three columns: column 1 loses its two bottom bricks,
// column 2 the one in row 1. The bricks above fall, in their order, until
// every column is packed from row 0, before any new brick comes.
TEST_F(TapMergeTest, TheColumnsFallIntoTheGapsInTheirOrderBeforeNewBricksCome) {
  Seed(WithGroup({{0, 0}, {1, 0}, {1, 1}, {2, 1}}, 1));
  Start();
  std::vector<std::pair<BrickRef, Coords>> fallers = {
      {BrickAt({1, 2}), {1, 0}}, {BrickAt({1, 3}), {1, 1}}, {BrickAt({1, 4}), {1, 2}},
      {BrickAt({2, 2}), {2, 1}}, {BrickAt({2, 3}), {2, 2}}, {BrickAt({2, 4}), {2, 3}},
  };
  const BrickRef stays = BrickAt({2, 0});

  ClickCell({0, 0});
  ASSERT_TRUE(RunUntilRefill({2, 4}));
  for (const auto& [brick, cell] : fallers) {
    SCOPED_TRACE(::testing::PrintToString(cell));
    ASSERT_TRUE(brick);
    EXPECT_EQ(BrickAt(cell), brick.Get());
    ExpectNear(PositionOf(*brick), CellPosition(cell), "landed before the refill");
  }
  EXPECT_EQ(BrickAt({2, 0}), stays.Get());
  ASSERT_TRUE(RunUntilIdle());
  for (const auto& [brick, cell] : fallers) EXPECT_EQ(BrickAt(cell), brick.Get()) << ::testing::PrintToString(cell);
  EXPECT_EQ(NumberAt({0, 0}), 2);
}

// The lowest row with a gap is a; every new brick at (x, y) starts at
// (x, y + H - a), so the refill falls in as one block from just above the
// board. All of them reach their cells in the same frame; the board takes
// taps from then on while the landing squash still plays. The refilled
// board is stored when the new bricks appear.
TEST_F(TapMergeTest, NewBricksStartAboveTheBoardByTheRowsOfTheLowestGapAndArriveTogether) {
  struct Case {
    const char* name;
    std::vector<Coords> group;  // tapped cell first
    int lift;
    std::vector<Coords> arrivals;
    int knocks;  // the fall of the columns, when anything falls, and the arrival
  };
  const Case cases[] = {
      {"a pair in the bottom row", {{0, 0}, {1, 0}}, 1, {{1, 4}}, 2},
      {"an L over three columns", {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, 2, {{1, 3}, {1, 4}, {2, 4}}, 2},
      {"a column of five", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, 4, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapMergeWorld world;
    world.Seed(WithGroup(c.group, 1));
    world.Start();
    world.ClickCell(c.group.front());
    ASSERT_TRUE(world.RunUntilRefill(c.arrivals.front()));
    EXPECT_TRUE(world.game().IsAnimating());
    // The record holds the refilled board at once; the store gets it with
    // the rest of the move, when the move ends.
    EXPECT_EQ(world.record().GetField(), world.Numbers()) << "the refilled board is recorded at once";

    std::vector<BrickRef> arriving;
    std::vector<engine::Vec2> first;
    for (Coords cell : c.arrivals) {
      ASSERT_TRUE(world.HasNewBrick(cell)) << ::testing::PrintToString(cell);
      arriving.emplace_back(world.BrickAt(cell));
      first.push_back(PositionOf(*arriving.back()));
    }
    world.driver.Step(kFrame);
    for (std::size_t i = 0; i < arriving.size(); ++i) {
      const Coords cell = c.arrivals[i];
      // The first step of a straight, even move went as far as the second.
      const engine::Vec2 start = first[i] * 2.0f - PositionOf(*arriving[i]);
      ExpectNear(start, world.CellPosition(engine::Vec2{static_cast<float>(cell.x), static_cast<float>(cell.y + c.lift)}),
                 ("start of " + ::testing::PrintToString(cell)).c_str(), 1.0f);
    }

    const auto arrived = [&](std::size_t i) {
      return !Moved(PositionOf(*arriving[i]), world.CellPosition(c.arrivals[i]));
    };
    ASSERT_TRUE(world.RunUntil([&] { return arrived(0); }));
    for (std::size_t i = 0; i < arriving.size(); ++i) EXPECT_TRUE(arrived(i)) << "brick " << i << " arrived late";
    EXPECT_FALSE(world.game().IsAnimating()) << "the board takes taps once the new bricks are in";
    world.driver.Step(kFrame);
    for (const BrickRef& brick : arriving) EXPECT_EQ(AnimatorState(*brick), "Land");
    EXPECT_EQ(world.Plays("TapMergeDrop"), c.knocks);
  }
}

// ---------------------------------------------------------------- the coin

TEST_F(TapMergeTest, AMergeGivesOneCoinBelowTheCoinProbabilityAndNoneAtZero) {
  for (float probability : {0.0f, 1.0f}) {
    SCOPED_TRACE("probability " + std::to_string(probability));
    TapMergeWorld world;
    world.options.coinProbability = probability;
    world.Seed(WithGroup({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1));
    world.Start();
    const int coins = UserProgress::Current(world.runtime).Coins();
    world.ClickCell({0, 0});
    ASSERT_TRUE(world.RunUntilRefill({1, 4}));
    const int expected = probability > 0 ? 1 : 0;
    EXPECT_EQ(UserProgress::Current(world.runtime).Coins(), coins + expected) << "one coin per merge, not per brick";
    EXPECT_EQ(world.runtime.ActiveScene().FindActive("Canvas/TapMerge/CoinVFX") != nullptr, expected == 1);
    EXPECT_EQ(world.Plays("Coin"), expected);
    ASSERT_TRUE(world.RunUntilIdle());
    world.Run(2);
    EXPECT_EQ(UserProgress::Current(world.runtime).Coins(), coins + expected);
    EXPECT_EQ(world.runtime.ActiveScene().FindActive("Canvas/TapMerge/CoinVFX"), nullptr) << "the effect goes";
  }
}

// ---------------------------------------------------------------- a tap with nothing to merge

TEST_F(TapMergeTest, ABrickWithoutAnEqualNeighbourShakesAndNothingElseChanges) {
  const TapMergeBoard board = WithGroup({{3, 3}, {3, 4}}, 1);
  Seed(board, 5, 9);
  Start();
  const BrickRef tapped = BrickAt({1, 1});
  const engine::Vec2 at = PositionOf(*tapped);

  ClickCell({1, 1});
  EXPECT_FALSE(game().IsAnimating()) << "the next tap is taken at once";
  EXPECT_EQ(Plays("TapMergeRefused"), 1);
  EXPECT_EQ(StoredField(), board.cells) << "the tap is saved like any other";
  driver.Step(kFrame);
  EXPECT_EQ(AnimatorState(*tapped), GameControllerTapMerge::kRefusedTrigger);
  Run(0.1f);
  EXPECT_GT(std::abs(tapped->rectTransform().rotation), 0.5f) << "the shake shows";
  ExpectNear(PositionOf(*tapped), at, "a shake keeps the brick on its cell");

  Run(0.5f);
  EXPECT_EQ(AnimatorState(*tapped), "Default");
  EXPECT_NEAR(tapped->rectTransform().rotation, 0, 1e-3);
  EXPECT_EQ(Numbers(), board.cells);
  EXPECT_EQ(record().Score(), 5);
  EXPECT_EQ(Plays("TapMergePop"), 0);
  EXPECT_EQ(gameOvers, 0) << "the 1s at (3, 3) and (3, 4) still make a move";

  // Tapping again mid-shake is taken too, and the brick still comes to rest upright.
  ClickCell({1, 1});
  Run(0.05f);
  ClickCell({1, 1});
  Run(0.6f);
  EXPECT_EQ(Plays("TapMergeRefused"), 3);
  EXPECT_NEAR(tapped->rectTransform().rotation, 0, 1e-3);
}

TEST_F(TapMergeTest, TheKeyboardCursorTapsTheBrickUnderIt) {
  Seed(WithGroup({{0, 0}, {1, 0}}, 2));
  Start();
  const BrickRef tapped = BrickAt({0, 0});
  Press(engine::Key::Right);  // shows the cursor
  Press(engine::Key::Left, 6);
  Press(engine::Key::Down, 6);
  Press(engine::Key::Up);
  Press(engine::Key::Return);
  EXPECT_EQ(Plays("TapMergeRefused"), 1) << "the 8 at (0, 1) has no equal neighbour";
  Press(engine::Key::Down);
  Press(engine::Key::Space);
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_TRUE(tapped);
  EXPECT_EQ(tapped->Number(), 3);
  EXPECT_EQ(record().Score(), 3);
}

// ---------------------------------------------------------------- taps while a move runs

// A pair of 7s in the bottom row sets off the move; the 9s at (3, 0) and
// (4, 0) are the second tap's group, which the first move does not touch.
TEST_F(TapMergeTest, ATapWhileTheNewBricksDropInIsPlayedWhenTheyLandEarlierTapsAreDropped) {
  enum class When { Travel, MergeShown, Gravity, Drop };
  struct Case {
    const char* name;
    When when;
    bool kept;
  };
  const Case cases[] = {
      {"during the travel", When::Travel, false},
      {"while the merged brick pops", When::MergeShown, false},
      {"while the columns fall", When::Gravity, false},
      {"while the new bricks drop in", When::Drop, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapMergeBoard board = TapMergeBoard::Pattern(10);
    board.Set({0, 0}, 7).Set({1, 0}, 7).Set({3, 0}, 9).Set({4, 0}, 9);
    TapMergeWorld world;
    world.Seed(board);
    world.Start();
    const BrickRef fallsIn = world.BrickAt({1, 1});
    world.ClickCell({0, 0});
    const std::map<When, std::function<bool()>> reached = {
        {When::Travel, [] { return true; }},
        {When::MergeShown, [&] { return world.Plays("TapMergePop") == 1; }},
        {When::Gravity, [&] { return fallsIn && Moved(PositionOf(*fallsIn), world.CellPosition(Coords{1, 1})); }},
        {When::Drop, [&] { return world.HasNewBrick({1, 4}); }},
    };
    ASSERT_TRUE(world.RunUntil(reached.at(c.when)));
    world.ClickCell({4, 0});
    EXPECT_EQ(world.NumberAt({3, 0}), 9) << "a tap during a move never starts at once";
    ASSERT_TRUE(world.RunUntilRefill({1, 4}));
    NumberedBrick* dropping = world.BrickAt({1, 4});
    ASSERT_TRUE(world.RunUntil([&] { return !Moved(PositionOf(*dropping), world.CellPosition(Coords{1, 4})); }));
    EXPECT_EQ(world.game().IsAnimating(), c.kept) << "the kept tap starts as the last new brick lands";
    ASSERT_TRUE(world.RunUntilIdle());
    world.Run(0.3f);
    EXPECT_EQ(world.NumberAt({4, 0}), c.kept ? 10 : 9);
    EXPECT_EQ(world.Plays("TapMergePop"), c.kept ? 2 : 1);
    EXPECT_EQ(world.Plays("TapMergeRefused"), 0);
  }
}

}  // namespace
}  // namespace numbricks::testing
