// What a landing sets off in the falling-bricks game: groups of two or more
// equal bricks gathering into the landing cell, the multiplier by the
// nearest power of two, one merge sound and one coin roll per pass, gravity
// with one landing sound, and passes until one finds nothing.

#include <set>
#include <string>

#include "engine/ui/graphic.h"
#include "tests/games/fallingbricks/fallingbricks_fixture.h"

namespace numbricks::testing {
namespace {

class FallingBricksMergeTest : public FallingBricksTest {
 protected:
  // The board as seeded plus a brick falling in column x from row 6, dropped
  // at once; returns when the cascade is over and the next brick is in.
  void DropOnto(FallingBoard board, int x, int number) {
    board.Set({x, 6}, number);
    Seed(board, {x, 6}, 1 << 20, 10);
    StartGame();
    Key(engine::Key::Down);
    ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 2));
    ASSERT_TRUE(RunUntilSettled());
  }
  // The board with the next brick at the spawn cell taken off.
  FallingBoard Settled() { return Board().Set(kSpawn, 0); }
  int Coins() { return UserProgress::Current(runtime).Coins(); }
};

// The factor of a group of n: the nearest power of two; a size halfway
// between two powers takes the larger one (3 -> 4, 6 -> 8, 12 -> 16).
TEST(MergeMultiplierTest, IsTheNearestPowerOfTwoAndTiesGoUp) {
  const std::pair<int, int> table[] = {{2, 2},  {3, 4},  {4, 4},   {5, 4},   {6, 8},   {7, 8},   {8, 8},  {9, 8},
                                       {11, 8}, {12, 16}, {13, 16}, {16, 16}, {23, 16}, {24, 32}, {25, 32}};
  for (auto [size, multiplier] : table) EXPECT_EQ(MergeMultiplier(size), multiplier) << "group of " << size;
}

// A 2 lands in column 0 next to a chain of 2s along the two bottom rows: the
// whole group gathers into the landing cell.
class GroupSizeTest : public FallingBricksMergeTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GroupSizeTest, TheLandingBrickBecomesTwoTimesTheMultiplier) {
  const auto [size, number] = GetParam();
  const Coords chain[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}};
  FallingBoard board;
  for (int i = 0; i < 8; ++i) board.Set(chain[i], i < size - 1 ? 2 : 1 << (10 + i));
  DropOnto(board, 0, 2);
  EXPECT_EQ(NumberAt({0, 0}), number);
  EXPECT_EQ(record().Score(), 10 + number);
  for (int i = 0; i < size - 1; ++i) EXPECT_NE(NumberAt(chain[i]), 2) << "member " << i << " gathered";
  EXPECT_EQ(Plays("FallingBricksMerging"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroupSizeTest,
                         ::testing::Values(std::pair{2, 4}, std::pair{3, 8}, std::pair{4, 8}, std::pair{5, 8},
                                           std::pair{6, 16}, std::pair{7, 16}, std::pair{8, 16}, std::pair{9, 16}),
                         [](const auto& info) { return "Group" + std::to_string(info.param.first); });

TEST_F(FallingBricksMergeTest, AFourOnAFourTravelsUpFallsBackAsAnEightAndMergesWithTheEightBesideIt) {
  FallingBoard board;
  board.Set({2, 0}, 4).Set({1, 0}, 8).Set({3, 0}, 64);
  board.Set({2, 6}, 4);
  Seed(board, {2, 6}, 1 << 20, 10);
  StartGame();
  engine::Ref<NumberedBrick> lower = game().BrickAt({2, 0});
  Key(engine::Key::Down);
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return !lower || PositionOf(*lower).y > CellPosition({2, 0}).y + 1; }, 2))
      << "the lower 4 travels up into the landing cell";
  ASSERT_TRUE(RunUntil([&] { return NumberAt({2, 1}) == 8; }, 2)) << "the landing brick became 8";
  EXPECT_EQ(record().Score(), 18);
  ASSERT_TRUE(RunUntilSettled());

  EXPECT_EQ(Settled().cells, FallingBoard().Set({2, 0}, 16).Set({3, 0}, 64).cells)
      << "the 8 fell into the emptied cell and merged with the 8 beside it in the next pass";
  EXPECT_EQ(record().Score(), 10 + 8 + 16);
  EXPECT_EQ(Plays("FallingBricksMerging"), 2) << "one merge sound per pass";
  EXPECT_EQ(Plays("FallingBricksLanding"), 2) << "the landing, and the fall of the 8; the second pass moved nothing";
}

TEST_F(FallingBricksMergeTest, APassWithTwoGroupsUpgradesBothWithOneSoundAndOneCoinRoll) {
  options.coinProbability = 1;
  // Pass 1: the landing 2 gathers the 2s below and beside it (a group of
  // three: 8). Gravity drops the 8 onto (2, 0), beside an 8, and the 16
  // above (3, 1) into it, beside another 16: pass 2 finds two groups.
  FallingBoard board;
  board.Set({1, 0}, 8).Set({2, 0}, 2).Set({3, 0}, 64).Set({4, 0}, 32);
  board.Set({3, 1}, 2).Set({4, 1}, 16).Set({3, 2}, 16);
  board.Set({2, 2}, 2);
  Seed(board, {2, 2}, 1 << 20, 10);
  StartGame();
  Key(engine::Key::Down);
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 2));
  // Every merge shows its points at its brick: one "+8", then "+16" and "+32" together.
  std::multiset<std::string> gains;
  ASSERT_TRUE(RunUntil([&] {
    runtime.ActiveScene().Visit([&](engine::GameObject& object) {
      if (object.Name() == "ScoreGain" && object.GetComponent<engine::ui::Text>()) {
        const std::string text = object.GetComponent<engine::ui::Text>()->text;
        if (!gains.count(text)) gains.insert(text);
      }
    });
    return !game().IsAnimating();
  }));
  EXPECT_EQ(gains, (std::multiset<std::string>{"+8", "+16", "+32"}));

  EXPECT_EQ(Settled().cells, FallingBoard().Set({2, 0}, 16).Set({3, 0}, 64).Set({4, 0}, 32).Set({3, 1}, 32).cells);
  EXPECT_EQ(record().Score(), 10 + 8 + 16 + 32) << "both new numbers count";
  EXPECT_EQ(Plays("FallingBricksMerging"), 2) << "once for each of the two passes";
  EXPECT_EQ(Coins(), 2) << "one coin roll per pass, not per group";
}

TEST_F(FallingBricksMergeTest, ALandingWithNoEqualNeighbourEndsTheCascadeAtOnce) {
  FallingBoard board;
  board.Set({0, 0}, 4).Set({1, 0}, 8).Set({2, 0}, 16);
  DropOnto(board, 1, 2);
  EXPECT_EQ(Settled().cells, FallingBoard(board).Set({1, 1}, 2).cells);
  EXPECT_EQ(record().Score(), 10);
  EXPECT_EQ(Plays("FallingBricksMerging"), 0);
  EXPECT_EQ(Plays("FallingBricksLanding"), 1);
}

TEST_F(FallingBricksMergeTest, AColumnWithAHoleIsPackedAndTheBricksThatFellMergeInTheNextPass) {
  // The landing 4 in column 1 gathers the 4 beside it at (0, 2); the 2 on
  // top of that 4 falls into the hole, onto another 2: a second pass merges
  // it, and the 4 it becomes meets nothing.
  FallingBoard board;
  board.Set({0, 0}, 64).Set({0, 1}, 2).Set({0, 2}, 4).Set({0, 3}, 2);
  board.Set({1, 0}, 128).Set({1, 1}, 256);
  DropOnto(board, 1, 4);
  EXPECT_EQ(Settled().cells, FallingBoard().Set({0, 0}, 64).Set({0, 1}, 4).Set({1, 0}, 128).Set({1, 1}, 256).Set({1, 2}, 8).cells);
  EXPECT_EQ(record().Score(), 10 + 8 + 4);
  EXPECT_EQ(Plays("FallingBricksMerging"), 2);
}

}  // namespace
}  // namespace numbricks::testing
