// The tap-merge game's rules around the moves: how a board starts and comes
// back, which numbers new bricks carry, and how the game ends.

#include <algorithm>
#include <map>

#include "tests/games/tapmerge/tapmerge_fixture.h"

namespace numbricks::testing {
namespace {

// ---------------------------------------------------------------- start-up

TEST_F(TapMergeTest, AFreshBoardIsFullOfOnesTwosAndThreesColouredByNumberAndIsNotSavedBeforeATap) {
  Start();
  std::set<int> seen;
  for (int x = 0; x < TapMergeBoard::kW; ++x) {
    for (int y = 0; y < TapMergeBoard::kH; ++y) {
      NumberedBrick* brick = BrickAt({x, y});
      ASSERT_NE(brick, nullptr) << "the board starts full";
      seen.insert(brick->Number());
      EXPECT_EQ(brick->ColorIndex(), brick->Number() - 1);
      ExpectNear(PositionOf(*brick), CellPosition(Coords{x, y}), "a brick off its cell");
    }
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(record().Score(), 0);
  EXPECT_FALSE(StoredField().has_value()) << "a fresh board is written by its first tap";
}

TEST_F(TapMergeTest, AStoredBoardComesBackAsStoredWithItsScores) {
  TapMergeBoard saved = TapMergeBoard::Pattern(6);
  saved.Set({2, 2}, 1).Set({4, 4}, 123456);
  Seed(saved, 42, 99);
  Start();
  EXPECT_EQ(Numbers(), saved.cells);
  EXPECT_EQ(BrickAt({4, 4})->ColorIndex(), 123455) << "colour index is number - 1; the theme tables clamp it";
  EXPECT_EQ(record().Score(), 42);
  EXPECT_EQ(record().TopScore(), 99);
}

TEST_F(TapMergeTest, AStoredFieldOfAnyOtherLengthStartsAFreshBoardAndKeepsTheTopScore) {
  for (std::size_t length : {std::size_t{0}, std::size_t{24}, std::size_t{26}, std::size_t{81}}) {
    SCOPED_TRACE("length " + std::to_string(length));
    TapMergeWorld world;
    world.Seed(std::vector<int>(length, 7), 30, 80);
    world.Start();
    const std::vector<int> numbers = world.Numbers();
    EXPECT_TRUE(std::ranges::all_of(numbers, [](int n) { return n >= 1 && n <= 3; })) << "not a fresh board";
    EXPECT_EQ(world.record().Score(), 0);
    EXPECT_EQ(world.record().TopScore(), 80);
  }
}

// ---------------------------------------------------------------- new numbers

// New numbers run from 1 to one below the largest number on the board, held
// to 1..3 at least and 1..5 at most. The bottom two rows of 1s merge into one
// 2 and bring nine new bricks; the rest of the board holds 2s and 3s and one
// brick with the largest number.
TEST(TapMergeNumbersTest, NewNumbersFollowTheLargestNumberOnTheBoard) {
  struct Case {
    int largest;
    std::set<int> numbers;
  };
  const Case cases[] = {
      {3, {1, 2, 3}}, {4, {1, 2, 3}}, {5, {1, 2, 3, 4}}, {6, {1, 2, 3, 4, 5}}, {40, {1, 2, 3, 4, 5}},
  };
  // Where the nine new bricks land: the top of every column.
  const std::vector<Coords> arrivals = {{0, 4}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 3}, {3, 4}, {4, 3}, {4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("largest " + std::to_string(c.largest));
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      TapMergeBoard board;
      for (int x = 0; x < TapMergeBoard::kW; ++x)
        for (int y = 0; y < TapMergeBoard::kH; ++y) board.Set({x, y}, y < 2 ? 1 : 2 + (x + y) % 2);
      if (c.largest > 3) board.Set({4, 4}, c.largest);
      TapMergeWorld world(seed);
      world.Seed(board);
      world.Start();
      world.TapAndSettle({0, 0});
      ASSERT_EQ(world.NumberAt({0, 0}), 2);
      for (Coords cell : arrivals) {
        const int number = world.NumberAt(cell);
        EXPECT_TRUE(c.numbers.contains(number)) << "new number " << number << " at " << ::testing::PrintToString(cell);
        seen.insert(number);
      }
    }
    EXPECT_EQ(seen, c.numbers) << "every allowed number turns up in 54 draws";
  }
}

// ---------------------------------------------------------------- the end

// A saved board with no tap left (say, a kill between the last tap's saves
// and its end) ends at once instead of waiting for a tap that cannot come.
TEST_F(TapMergeTest, ABoardWithoutEqualNeighboursEndsAtOnceAndTheNextStartIsFresh) {
  Seed(TapMergeBoard::Pattern(6), 70, 90);
  Start();
  EXPECT_TRUE(game().IsOver());
  EXPECT_EQ(gameOvers, 1);
  const nlohmann::json stored = StoredRecord();
  EXPECT_EQ(stored["field"], nlohmann::json::array()) << "a finished board is not kept";
  EXPECT_EQ(stored["score"], 70);
  EXPECT_EQ(stored["topScore"], 90);

  // Nothing takes a tap any more.
  const std::vector<int> before = Numbers();
  ClickCell({0, 0});
  Run(0.5f);
  EXPECT_EQ(Numbers(), before);
  EXPECT_EQ(gameOvers, 1);

  Start();
  EXPECT_FALSE(game().IsOver());
  EXPECT_TRUE(std::ranges::all_of(Numbers(), [](int n) { return n >= 1 && n <= 3; })) << "not a fresh board";
  EXPECT_EQ(record().Score(), 0);
  EXPECT_EQ(record().TopScore(), 90);
}

// A group of 7s at the top whose new bricks cannot match anything: the board
// around them holds numbers of 8 and more, and no two of them touch. However
// many bricks the refill brings, the game ends once, and a tap made while
// they drop in is dropped with it.
TEST_F(TapMergeTest, ARefillThatLeavesNoMoveEndsTheGameOnceWhateverItsSize) {
  struct Case {
    std::vector<Coords> group;  // tapped cell first
    int newBricks;
  };
  const Case cases[] = {
      {{{0, 3}, {0, 4}}, 1},
      {{{1, 4}, {0, 4}, {2, 4}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.newBricks) + " new bricks");
    TapMergeBoard board = TapMergeBoard::Pattern(10);
    for (Coords cell : c.group) board.Set(cell, 7);
    TapMergeWorld world;
    world.Seed(board, 20, 25);
    world.Start();
    world.ClickCell(c.group.front());
    ASSERT_TRUE(world.RunUntilRefill(c.group[1]));
    world.ClickCell({4, 0});
    ASSERT_TRUE(world.RunUntilIdle());
    world.Run(0.5f);
    EXPECT_TRUE(world.game().IsOver());
    EXPECT_EQ(world.gameOvers, 1);
    const nlohmann::json stored = world.StoredRecord();
    EXPECT_EQ(stored["field"], nlohmann::json::array());
    EXPECT_EQ(stored["score"], 28) << "20 and the new 8";
    EXPECT_EQ(stored["topScore"], 28);
    EXPECT_EQ(world.Plays("TapMergeRefused"), 0) << "the tap kept during the refill ran after the end";
    EXPECT_EQ(world.Plays("TapMergePop"), 1);
  }
}

}  // namespace
}  // namespace numbricks::testing
