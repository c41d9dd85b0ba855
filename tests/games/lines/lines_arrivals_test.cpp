// The new bricks of the lines game: they arrive after a move without merge,
// in preview order and one at a time, each merging before the next comes;
// the board filling up ends the game for good.

#include <algorithm>
#include <map>
#include <utility>

#include "tests/games/lines/lines_fixture.h"

namespace numbricks::testing {
namespace {

class LinesArrivalsTest : public LinesGameTest {
 protected:
  // The bricks on the board, by cell.
  std::map<std::pair<int, int>, NumberedBrick*> Snapshot() {
    std::map<std::pair<int, int>, NumberedBrick*> bricks;
    for (int x = 0; x < SavedBoard::kW; ++x)
      for (int y = 0; y < SavedBoard::kH; ++y)
        if (NumberedBrick* b = game().BrickAt({x, y})) bricks[{x, y}] = b;
    return bricks;
  }
};

TEST_F(LinesArrivalsTest, ANewPreviewIsLaidOutInTheFrameItAppears) {
  Seed(SavedBoard().Set({0, 0}, 5000));
  StartGame();
  const auto oldPreview = game().NextBricks();
  Move({0, 0}, {1, 0});
  ASSERT_TRUE(RunUntil([&] { return game().NextBricks() != oldPreview; }));
  std::vector<float> xs;
  for (const auto& brick : game().NextBricks()) xs.push_back(PositionOf(*brick).x);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_LT(xs[0], xs[1]) << "the new preview is stacked in the frame it is drawn first";
  EXPECT_LT(xs[1], xs[2]);
}

TEST_F(LinesArrivalsTest, NewBricksArriveOneAtATimeInPreviewOrder) {
  Seed(SavedBoard().Set({0, 0}, 5000));
  StartGame();
  const std::vector<int> announced = PreviewNumbers();
  const auto oldPreview = game().NextBricks();

  Move({0, 0}, {1, 0});
  std::vector<int> arrived;
  std::vector<float> arrivalTimes;
  bool previewRenewedFirst = false;
  auto known = Snapshot();
  float t = 0;
  ASSERT_TRUE(RunUntil([&] {
    t += kFrame;
    auto now = Snapshot();
    for (const auto& [cell, brick] : now) {
      if (known.contains(cell) && known[cell] == brick) continue;
      arrived.push_back(brick->Number());
      arrivalTimes.push_back(t);
      if (arrived.size() == 1) {
        const auto preview = PreviewNumbers();
        previewRenewedFirst = game().NextBricks() != oldPreview && preview.size() == 3 &&
                              std::ranges::all_of(preview, [](int n) { return n == 1 || n == 2 || n == 4 || n == 8; });
      }
    }
    known = now;
    return arrived.size() == 3 && !game().IsAnimating();
  }));
  EXPECT_EQ(arrived, announced);
  EXPECT_TRUE(previewRenewedFirst) << "a new preview of 1, 2, 4 or 8 is shown before the first brick lands";
  ASSERT_EQ(arrivalTimes.size(), 3u);
  EXPECT_GE(arrivalTimes[1] - arrivalTimes[0], 0.25f - kFrame) << "each lands before the next comes";
  EXPECT_GE(arrivalTimes[2] - arrivalTimes[1], 0.25f - kFrame);

  // The lock is open while the second and later bricks land (0.25 s each).
  Run(0.3f);
  const auto stored = StoredField();
  ASSERT_TRUE(stored.has_value()) << "the turn is saved when the last brick has landed";
  EXPECT_EQ(std::ranges::count_if(*stored, [](int n) { return n > 0; }), 4);
  EXPECT_EQ((*stored)[1 * SavedBoard::kH + 0], 5000);
}

// An arriving brick is new on the board: it lands by growing in from small,
// drawn small from its first frame, not by a squash at its full size.
TEST_F(LinesArrivalsTest, ArrivingBricksLandByGrowingIn) {
  Seed(SavedBoard().Set({0, 0}, 5000));
  StartGame();
  Move({0, 0}, {1, 0});
  auto known = Snapshot();
  std::map<NumberedBrick*, float> firstSize;
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& [cell, brick] : Snapshot()) {
      if (known.contains(cell) && known[cell] == brick) continue;
      firstSize.try_emplace(brick, brick->rectTransform().localScale.x);
      EXPECT_NE(AnimatorState(*brick), "Land");
    }
    return firstSize.size() == 3 && !game().IsAnimating();
  }));
  for (const auto& [brick, scale] : firstSize) EXPECT_LT(scale, 0.6f) << "brick " << brick->Number();
}

// Both cells that are free after the move complete a group of 2s, so the
// first new 2 merges wherever it lands; the second must not come before that
// merge is done.
TEST_F(LinesArrivalsTest, ANewBrickThatCompletesAGroupMergesBeforeTheNextArrives) {
  const Coords mover{0, 0}, destination{1, 0}, other{6, 6};
  SavedBoard saved = SavedBoard::FilledExcept({destination, other});
  saved.Set({0, 1}, 2).Set({0, 2}, 2).Set({0, 3}, 2);  // completed by a 2 at the mover's old cell
  saved.Set({6, 7}, 2).Set({6, 8}, 2).Set({5, 8}, 2);  // completed by a 2 at the other free cell
  Seed(saved);
  StartGame();
  SetPreview({2, 2, 2});

  Move(mover, destination);
  bool checked = false;
  ASSERT_TRUE(RunUntil([&] {
    if (!checked && Plays("Landing") == 2) {
      checked = true;
      EXPECT_EQ(Plays("Merging"), 1) << "the first arrival merged before the second landed";
      EXPECT_TRUE(NumberAt(mover) == 8 || NumberAt(other) == 8);
    }
    return Plays("Landing") == 3 && !game().IsAnimating();
  }));
  EXPECT_TRUE(checked);
  EXPECT_GE(Plays("Merging"), 1);
  EXPECT_EQ(record().Score(), 8 * Plays("Merging"));
}

TEST_F(LinesArrivalsTest, FillingTheBoardDropsTheRestEndsTheGameOnceAndLocksIt) {
  Seed(SavedBoard::FilledExcept({{1, 0}, {8, 8}}), 70, 70);
  StartGame();
  SetPreview({1, 2, 4});

  Move({0, 0}, {1, 0});
  Run(3.0f);
  EXPECT_EQ(Plays("Landing"), 2) << "two free cells, two new bricks";
  const std::vector<int> newcomers{NumberAt({0, 0}), NumberAt({8, 8})};
  EXPECT_TRUE(newcomers == (std::vector<int>{1, 2}) || newcomers == (std::vector<int>{2, 1}))
      << "the first two numbers of the preview; the 4 found no cell";
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(game().IsAnimating());
  EXPECT_TRUE(game().NextBricks().empty()) << "no preview of a move that will not come";
  EXPECT_EQ(game().nextBricksParent->ChildCount(), 0u);
  EXPECT_EQ(StoredField(), std::vector<int>{}) << "an empty board marks the game finished";
  EXPECT_EQ(record().Score(), 70);
  EXPECT_EQ(record().TopScore(), 70);

  const int clicks = Plays("Click");
  ClickCell({4, 4});
  Run(0.5f);
  EXPECT_EQ(game().SelectedBrick(), nullptr) << "input stays locked";
  EXPECT_EQ(Plays("Click"), clicks);
  EXPECT_EQ(gameOvers, 1);
}

// Moves are not locked, so a brick may still be on its way when another
// move's new bricks fill the board. Its arrival must neither reopen the
// board nor overwrite the finished record with the full one.
TEST_F(LinesArrivalsTest, ABrickArrivingAfterTheGameEndedChangesNothing) {
  Seed(SavedBoard::FilledExcept({{1, 0}, {8, 7}}));
  StartGame();
  SetPreview({1, 2, 4});
  game().BrickAt({8, 8})->moveDuration = 1.0f;

  Move({8, 8}, {8, 7});  // slow: arrives after two seconds
  Move({0, 0}, {1, 0});  // fast: its new bricks fill the board
  Run(1.5f);
  ASSERT_EQ(gameOvers, 1);
  ASSERT_EQ(StoredField(), std::vector<int>{});

  Run(2.0f);
  ExpectNear(PositionOf(*game().BrickAt({8, 7})), CellPosition({8, 7}), "the slow brick has arrived");
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(StoredField(), std::vector<int>{});
  EXPECT_TRUE(game().IsAnimating());
}

// Two moves whose arrivals both bring new bricks: both chains end on the
// full board, and the game ends once, with one emptied record.
TEST_F(LinesArrivalsTest, TwoArrivalChainsEndingOnAFullBoardEndTheGameOnce) {
  Seed(SavedBoard::FilledExcept({{1, 0}, {1, 8}}), 30, 40);
  StartGame();
  SetPreview({1100, 1101, 1102});

  Move({0, 0}, {1, 0});
  Move({0, 8}, {1, 8});
  Run(4.0f);
  EXPECT_EQ(BrickCount(), SavedBoard::kW * SavedBoard::kH);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(StoredField(), std::vector<int>{});
  EXPECT_EQ(record().Score(), 30);
  EXPECT_EQ(record().TopScore(), 40);
}

}  // namespace
}  // namespace numbricks::testing
