// A saved record that does not name its falling brick, or names it wrongly,
// or holds numbers no merge makes: after the load nothing hangs in the air
// and the game never ends on a board the player never lost.

#include "tests/games/fallingbricks/fallingbricks_fixture.h"

namespace numbricks::testing {
namespace {

class FallingBricksLoadTest : public FallingBricksTest {
 protected:
  // The record as the board below, with "currentBrick" written as given
  // (null: the member is left out).
  void SeedWithCurrent(const FallingBoard& board, const nlohmann::json& current) {
    nlohmann::ordered_json record;
    record["score"] = 30;
    record["topScore"] = 90;
    record["field"] = board.cells;
    if (!current.is_null()) record["currentBrick"] = current;
    record["nextBrick"] = 16;
    prefs.SetString(kId, record.dump());
  }
  // Bricks with a hole under them.
  int InTheAir() {
    int count = 0;
    for (int x = 0; x < FallingBoard::kW; ++x)
      for (int y = 1; y < FallingBoard::kH; ++y) count += NumberAt({x, y}) != 0 && NumberAt({x, y - 1}) == 0;
    return count;
  }
};

// The bottom row with numbers that merge with nothing, and an 8 in mid-air
// over column 1.
FallingBoard MidAirBoard() {
  FallingBoard board;
  for (int x = 0; x < FallingBoard::kW; ++x) board.Set({x, 0}, 1024 << x);
  board.Set({1, 4}, 8);
  return board;
}

struct SavedCurrent {
  const char* name;
  nlohmann::json current;
};

class FallingBricksCurrentTest : public FallingBricksLoadTest, public ::testing::WithParamInterface<SavedCurrent> {};

TEST_P(FallingBricksCurrentTest, TheBrickInTheAirFallsOnWhateverTheRecordSaysOfIt) {
  SeedWithCurrent(MidAirBoard(), GetParam().current);
  StartGame();
  EXPECT_EQ(Current(), (Coords{1, 4}));
  ASSERT_TRUE(RunUntil([&] { return NumberAt({1, 1}) == 8; }, 5)) << "it falls as the falling brick would";
  ASSERT_TRUE(RunUntilSettled());
  Run(1);
  EXPECT_EQ(gameOvers, 0);
  EXPECT_FALSE(game().IsOver());
  EXPECT_EQ(InTheAir(), 1) << "only the next brick, entering from the top";
  EXPECT_EQ(record().TopScore(), 90);
  EXPECT_EQ(Stored()["field"].size(), FallingBoard::kW * FallingBoard::kH) << "the board is kept";
}

INSTANTIATE_TEST_SUITE_P(EveryWrongCell, FallingBricksCurrentTest,
                         ::testing::Values(SavedCurrent{"OffTheBoard", {{"x", 9}, {"y", 12}}},
                                           SavedCurrent{"OnAnEmptyCell", {{"x", 3}, {"y", 3}}},
                                           SavedCurrent{"OnARestingBrick", {{"x", 4}, {"y", 0}}},
                                           SavedCurrent{"Missing", nullptr},
                                           SavedCurrent{"OnlyItsColumn", {{"x", 1}}},
                                           SavedCurrent{"NotAnObject", "1,4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallingBricksLoadTest, SeveralBricksInTheAirSettleAndMergeBeforeTheNextBrickEnters) {
  FallingBoard board = MidAirBoard();
  board.Set({3, 3}, 4).Set({3, 5}, 4);  // two more in the air, one above the other
  SeedWithCurrent(board, {{"x", 0}, {"y", 0}});
  StartGame();
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(gameOvers, 0);
  EXPECT_EQ(NumberAt({1, 1}), 8) << "fell onto its column";
  EXPECT_EQ(NumberAt({3, 1}), 8) << "the two fours fell together and merged";
  EXPECT_EQ(NumberAt({3, 2}), 0);
  EXPECT_EQ(Current(), kSpawn) << "then the next brick entered";
  EXPECT_EQ(NumberAt(kSpawn), 16);
  EXPECT_EQ(InTheAir(), 1);
}

TEST_F(FallingBricksLoadTest, WithNothingInTheAirTheBrickInTheSpawnCellLandsBeforeTheGameCanEnd) {
  // A column full up to the spawn cell; the last brick in, a 4, on a 4:
  // it merges when it lands and frees the spawn cell.
  FallingBoard board;
  for (int y = 0; y < FallingBoard::kH - 2; ++y) board.Set({2, y}, 1024 << y);
  board.Set({2, 5}, 4).Set({2, 6}, 4);
  SeedWithCurrent(board, nullptr);
  StartGame();
  EXPECT_EQ(Current(), kSpawn);
  EXPECT_TRUE(RunUntil([&] { return NumberAt({2, 5}) == 8; }, 3)) << "the saved falling brick landed and merged";
  EXPECT_EQ(gameOvers, 0);
}

TEST_F(FallingBricksLoadTest, NumbersNoMergeMakesAreRefusedAndMergesStopAtTheLargestNumber) {
  FallingBoard board;
  board.Set({0, 0}, 12).Set({0, 1}, 2);                                       // 12 is no power of two
  board.Set({4, 0}, GameControllerFallingBricks::kLargestNumber).Set({4, 1}, GameControllerFallingBricks::kLargestNumber);  // resting on its twin
  Seed(board, {4, 1}, 16);
  StartGame();
  ASSERT_TRUE(RunUntilSettled());
  Run(1);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(NumberAt({0, 0}), 2) << "the refused cell is emptied and what stood on it falls";
  EXPECT_EQ(NumberAt({4, 0}), GameControllerFallingBricks::kLargestNumber) << "not a saturated number no merge makes";
  EXPECT_TRUE(runtime.GetLog().Contains("never makes"));
  EXPECT_EQ(gameOvers, 0);
}

}  // namespace
}  // namespace numbricks::testing
