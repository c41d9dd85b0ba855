// The block-placement game's life between moves: the first deal, a new deal
// once every slot is empty, the end when no waiting figure fits, and the
// saved record, judged as a whole when the game starts.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/games/blocks/blocks_fixture.h"

namespace numbricks::testing {
namespace {

constexpr int kSingle = 0, kStraightFour = 3;

// What the slots hold as the player sees them (an empty slot shows no turn).
struct SlotView {
  int bricks = 0;
  float rotation = 0;
  friend bool operator==(const SlotView&, const SlotView&) = default;
};

std::vector<SlotView> Slots(BlocksScene& scene) {
  std::vector<SlotView> slots;
  for (int i = 0; i < 3; ++i) {
    const FigureController& slot = scene.Slot(i);
    slots.push_back({static_cast<int>(slot.bricks.size()), slot.bricks.empty() ? 0 : slot.rectTransform().rotation});
  }
  return slots;
}

// Every slot holds the figure its entry names, turned as its entry says.
void ExpectSlotsShowFigures(BlocksScene& scene) {
  const auto& figures = scene.game().Figures();
  const auto& rotations = scene.game().FigureRotations();
  ASSERT_EQ(figures.size(), 3u);
  ASSERT_EQ(rotations.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const int figure = figures[static_cast<std::size_t>(i)];
    SCOPED_TRACE("slot " + std::to_string(i) + " figure " + std::to_string(figure));
    if (figure < 0) {
      EXPECT_TRUE(scene.Slot(i).bricks.empty());
      continue;
    }
    ASSERT_LT(figure, BlockFigures::kCount);
    EXPECT_EQ(static_cast<int>(scene.Slot(i).bricks.size()), BlockFigures::Figures()[static_cast<std::size_t>(figure)].BrickCount());
    EXPECT_TRUE(QuarterTurns(rotations[static_cast<std::size_t>(i)]).has_value());
    EXPECT_EQ(scene.Slot(i).rectTransform().rotation, rotations[static_cast<std::size_t>(i)]);
    // One colour per figure.
    std::set<int> colours;
    for (const auto& brick : scene.Slot(i).bricks) colours.insert(brick->ColorIndex());
    EXPECT_EQ(colours.size(), 1u);
    EXPECT_LT(*colours.begin(), GameControllerBlocks::kColors);
  }
}

// A board on which no four free cells stand in a line: free where x + y is
// even, so a single brick fits anywhere free and a straight four nowhere,
// and no line is one brick short of full.
BlocksBoard Checkered() {
  BlocksBoard board;
  for (int x = 0; x < BlocksBoard::kW; ++x)
    for (int y = 0; y < BlocksBoard::kH; ++y)
      if ((x + y) % 2 == 1) board.Set({x, y});
  return board;
}

TEST_F(BlocksGameTest, AFirstStartDealsNineBricksAndAFigureInEverySlotAndSavesNothing) {
  // A finished game left its score, top score and an empty board behind.
  BlocksRecord finished;
  finished.board.cells.clear();
  finished.score = 40;
  finished.topScore = 90;
  scene.Seed(finished);
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  EXPECT_EQ(scene.Board().Count(), 9) << "nine bricks on nine distinct cells";
  EXPECT_EQ(scene.record().Score(), 0);
  EXPECT_EQ(scene.record().TopScore(), 90);
  ASSERT_NO_FATAL_FAILURE(ExpectSlotsShowFigures(scene));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(scene.Slot(i).bricks.empty());
  EXPECT_EQ(scene.Stored(), finished.Text()) << "nothing is saved before the first landing";
  EXPECT_FALSE(scene.game().IsOver());
}

TEST_F(BlocksGameTest, LandingTheLastWaitingFigureDealsAFullSetAndSavesIt) {
  BlocksRecord seeded;
  seeded.board.Set({0, 0});
  seeded.figures = {-1, -1, kSingle};
  seeded.rotations = {90, 0, 180};
  scene.Seed(seeded);
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  EXPECT_EQ(Slots(scene), (std::vector<SlotView>{{0, 0}, {0, 0}, {1, 180}})) << "empty slots stay empty after loading";

  // A rejected drop deals nothing.
  ASSERT_NO_FATAL_FAILURE(scene.Drop(2, {0, 0}));
  EXPECT_EQ(scene.game().Figures(), seeded.figures);

  ASSERT_NO_FATAL_FAILURE(scene.Drop(2, {5, 5}));
  for (int figure : scene.game().Figures()) EXPECT_GE(figure, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectSlotsShowFigures(scene));
  const nlohmann::json stored = nlohmann::json::parse(*scene.Stored());
  EXPECT_EQ(stored["figures"].get<std::vector<int>>(), scene.game().Figures());
  EXPECT_EQ(stored["figureRotations"].get<std::vector<float>>(), scene.game().FigureRotations());
  EXPECT_EQ(stored["field"].get<std::vector<int>>(), BlocksBoard().Set({0, 0}).Set({5, 5}).cells);
}

TEST_F(BlocksGameTest, TheGameEndsWhenNoWaitingFigureFitsAnywhere) {
  BlocksRecord seeded;
  seeded.board = Checkered();
  seeded.figures = {kSingle, kStraightFour, -1};
  seeded.rotations = {0, 90, 0};
  seeded.score = 30;
  seeded.topScore = 31;
  scene.Seed(seeded);
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  EXPECT_FALSE(scene.game().IsOver()) << "the single brick still fits";
  EXPECT_FALSE(scene.Slot(0).IsDimmed());
  EXPECT_TRUE(scene.Slot(1).IsDimmed()) << "a figure that fits nowhere is dimmed";

  ASSERT_NO_FATAL_FAILURE(scene.Drop(0, {0, 0}));
  EXPECT_TRUE(scene.game().IsOver());
  EXPECT_EQ(scene.gameOvers, 1);
  // The board stays on screen; the record keeps the score and the figures
  // but no board, so the next start deals a new game.
  EXPECT_EQ(scene.Board().cells, Checkered().Set({0, 0}).cells);
  const nlohmann::json stored = nlohmann::json::parse(*scene.Stored());
  EXPECT_EQ(stored["field"], nlohmann::json::array());
  EXPECT_EQ(stored["score"], 31);
  EXPECT_EQ(stored["topScore"], 31);
  EXPECT_EQ(stored["figures"], nlohmann::json({-1, kStraightFour, -1}));
  EXPECT_EQ(stored["figureRotations"], nlohmann::json({0, 90, 0}));

  // Nothing lands once it is over, and it ends only once.
  const std::string over = *scene.Stored();
  scene.driver.Down(scene.SlotCentre(1));
  scene.driver.Move(scene.SlotCentre(1) + engine::Vec2{0, 500});
  scene.Run(0.2f);
  scene.driver.Up(scene.SlotCentre(1) + engine::Vec2{0, 500});
  scene.Run(0.2f);
  EXPECT_EQ(scene.Slot(1).bricks.size(), 4u);
  EXPECT_EQ(*scene.Stored(), over);
  EXPECT_EQ(scene.gameOvers, 1);
}

TEST(BlocksLoad, ASavedRecordIsJudgedAsAWholeBeforeAnythingOfItIsRestored) {
  const BlocksBoard board = BlocksBoard().Set({1, 1}).Set({2, 7}).Set({9, 0});
  struct Case {
    const char* name;
    std::string text;
    bool restored;    // the board and figures come back as saved
    bool unreadable;  // kept under a backup key, with an error line
  };
  auto record = [&](std::vector<int> cells, std::vector<int> figures, std::vector<float> rotations) {
    BlocksRecord r;
    r.board.cells = std::move(cells);
    r.figures = std::move(figures);
    r.rotations = std::move(rotations);
    r.score = 17;
    r.topScore = 20;
    return r.Text();
  };
  const std::vector<int> cells = board.cells;
  const Case cases[] = {
      {"a whole record", record(cells, {3, -1, 10}, {90, 270, 180}), true, false},
      {"a board of another size", record(std::vector<int>(81, 0), {3, 0, 10}, {90, 0, 180}), false, false},
      {"a figure too few", record(cells, {3, 10}, {90, 180}), false, false},
      {"a figure too many", record(cells, {3, 0, 10, 1}, {90, 0, 180, 0}), false, false},
      {"rotations short of the figures", record(cells, {3, 0, 10}, {90, 0}), false, false},
      {"a figure past the catalogue", record(cells, {3, 11, 10}, {90, 0, 180}), false, true},
      {"a figure below -1", record(cells, {3, -2, 10}, {90, 0, 180}), false, true},
      {"a rotation between quarter turns", record(cells, {3, 0, 10}, {90, 45, 180}), false, true},
      {"a rotation out of any range", record(cells, {3, 0, 10}, {90, 3e38f, 180}), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::MemoryPreferences prefs;
    prefs.SetString(kBlocks, c.text);
    BlocksScene scene(prefs);
    ASSERT_NO_FATAL_FAILURE(scene.Start());
    if (c.restored) {
      EXPECT_EQ(scene.Board().cells, board.cells);
      EXPECT_EQ(scene.game().Figures(), (std::vector<int>{3, -1, 10}));
      EXPECT_EQ(scene.game().FigureRotations(), (std::vector<float>{90, 270, 180}));
      EXPECT_EQ(Slots(scene), (std::vector<SlotView>{{4, 90}, {0, 0}, {4, 180}}));
      EXPECT_EQ(scene.record().Score(), 17);
    } else {
      EXPECT_EQ(scene.Board().Count(), 9) << "a fresh game";
      EXPECT_EQ(scene.record().Score(), 0);
      // Only the board starts fresh: the top score stays, from a damaged record too.
      EXPECT_EQ(scene.record().TopScore(), 20);
      for (int figure : scene.game().Figures()) EXPECT_GE(figure, 0);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectSlotsShowFigures(scene));
    EXPECT_EQ(prefs.HasKey("Blocks.corrupt"), c.unreadable);
    if (c.unreadable) {
      EXPECT_EQ(prefs.GetString("Blocks.corrupt"), c.text) << "the player's copy is kept";
      EXPECT_TRUE(scene.runtime.GetLog().Contains("'Blocks.corrupt'"));
    }
    EXPECT_FALSE(scene.game().IsOver());
  }
}

TEST_F(BlocksGameTest, ASavedBoardWithEverySlotEmptyComesBackWithANewDeal) {
  // No move of the game writes this (it deals before it saves), but a player
  // must never be left with nothing to drag.
  BlocksRecord seeded;
  seeded.board.Set({3, 3}).Set({6, 1});
  seeded.figures = {-1, -1, -1};
  seeded.score = 9;
  scene.Seed(seeded);
  ASSERT_NO_FATAL_FAILURE(scene.Start());
  EXPECT_EQ(scene.Board().cells, seeded.board.cells);
  EXPECT_EQ(scene.record().Score(), 9);
  for (int figure : scene.game().Figures()) EXPECT_GE(figure, 0);
  ASSERT_NO_FATAL_FAILURE(ExpectSlotsShowFigures(scene));
  EXPECT_FALSE(scene.game().IsOver());
}

TEST(BlocksLoad, ARestartBringsBackTheBoardTheFiguresTheirTurnsAndTheScore) {
  engine::MemoryPreferences prefs;
  BlocksBoard board;
  std::vector<int> figures;
  std::vector<float> rotations;
  std::vector<SlotView> slots;
  int score = 0;
  {
    BlocksScene first(prefs);
    ASSERT_NO_FATAL_FAILURE(first.Start());
    // Somewhere the first figure fits.
    std::optional<Coords> free;
    for (int x = 0; x < BlocksBoard::kW && !free; ++x)
      for (int y = 0; y < BlocksBoard::kH && !free; ++y)
        if (first.game().IsCanPlaceFigure(x, y, first.Slot(0))) free = Coords{x, y};
    ASSERT_TRUE(free.has_value());
    ASSERT_NO_FATAL_FAILURE(first.Drop(0, *free));
    ASSERT_TRUE(first.Slot(0).bricks.empty());
    first.Run(0.3f);
    board = first.Board();
    figures = first.game().Figures();
    rotations = first.game().FigureRotations();
    slots = Slots(first);
    score = first.record().Score();
    EXPECT_GT(score, 0);
  }
  BlocksScene again(prefs);
  ASSERT_NO_FATAL_FAILURE(again.Start());
  EXPECT_EQ(again.Board().cells, board.cells);
  EXPECT_EQ(again.game().Figures(), figures);
  EXPECT_EQ(again.game().FigureRotations(), rotations);
  EXPECT_EQ(Slots(again), slots);
  EXPECT_EQ(again.record().Score(), score);
  ASSERT_NO_FATAL_FAILURE(ExpectSlotsShowFigures(again));
}

}  // namespace
}  // namespace numbricks::testing
