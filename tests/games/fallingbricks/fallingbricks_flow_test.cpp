// The falling-bricks game from start-up to the end: the first board, the fall
// timer on scaled time, landing one step after coming to rest, steering by
// keys, swipes and column touches, the drop and what arms it, saving every
// step, resuming mid-fall, and the end of the game.

#include <algorithm>

#include "app/activity.h"
#include "content/content.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "tests/games/fallingbricks/fallingbricks_fixture.h"
#include "shell/game_selector.h"
#include "support/returning_player.h"

namespace numbricks::testing {
namespace {

using engine::Key;

// Starts from a seeded mid-fall record, so the cases know each number on the board; only a later
// preview is random.
class FallingBricksFlowTest : public FallingBricksTest {
 protected:
  // A brick in mid-air over an empty column, on a board whose bottom row
  // holds numbers that can merge with nothing.
  void StartFalling(Coords current, int number, int next = 16) {
    // For a brick in column 3 the bottom row becomes 1024, 2048, 4096, empty, 16384. The numbers
    // differ from each other and from the small falling numbers, so a landing here sets off no
    // merge.
    FallingBoard board;
    for (int x = 0; x < FallingBoard::kW; ++x)
      if (x != current.x) board.Set({x, 0}, 1024 << x);
    // The record's currentBrick names just a cell. The field has to hold the number there too, or
    // the game finds no falling brick to resume.
    board.Set(current, number);
    // Seeding has to come before StartGame, because the game reads its record during start-up.
    Seed(board, current, next);
    StartGame();
  }
};

// The numbers a newly drawn brick may carry. An empty cell reads as 0 and a missing preview as -1,
// so both fail this check as well. 32 is not among them, although a fresh bottom row contains it.
bool IsFreshNumber(int n) { return n == 2 || n == 4 || n == 8 || n == 16; }

TEST_F(FallingBricksFlowTest, AFreshBoardHasDistinctNumbersAcrossTheBottomAndABrickAtTheSpawnCell) {
  StartGame();
  std::vector<int> bottom;
  for (int x = 0; x < FallingBoard::kW; ++x) bottom.push_back(NumberAt({x, 0}));
  // Sorting leaves the column order open and still catches a duplicate or a missing number.
  std::ranges::sort(bottom);
  EXPECT_EQ(bottom, (std::vector<int>{2, 4, 8, 16, 32}));
  EXPECT_EQ(Current(), kSpawn) << "the top row, middle column";
  EXPECT_TRUE(IsFreshNumber(NumberAt(kSpawn))) << NumberAt(kSpawn);
  EXPECT_TRUE(IsFreshNumber(Preview())) << Preview();
  int bricks = 0;
  // Counting starts at row 1 because the bottom row is checked above; the one brick found has to
  // be the one in the spawn cell.
  for (int x = 0; x < FallingBoard::kW; ++x)
    for (int y = 1; y < FallingBoard::kH; ++y) bricks += NumberAt({x, y}) != 0;
  EXPECT_EQ(bricks, 1) << "nothing but the falling brick above the bottom row";
  EXPECT_EQ(record().Score(), 0);
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), kId);
  EXPECT_FALSE(prefs.HasKey(kId)) << "the first save comes with the first fall step";
}

TEST_F(FallingBricksFlowTest, WithSpeedTwoTheBrickFallsARowEveryHalfSecondAndEveryStepIsSaved) {
  options.speed = 2;
  StartGame();
  std::vector<int> stepFrames;
  // The start-up frame counts towards the first fall period, so leaving it out would put the
  // expected frames off by one.
  int frame = 1;  // start-up ran one frame
  Coords last = Current();
  while (stepFrames.size() < 4) {
    driver.Step(kFrame);
    ++frame;
    // Frames without a step are skipped, so the checks below run in the very frame in which the
    // brick moved.
    if (Current() == last) continue;
    stepFrames.push_back(frame);
    EXPECT_EQ(Current(), (Coords{last.x, last.y - 1})) << "one row straight down";
    // StoredCurrent is empty when nothing is stored, which compares unequal to a cell, so a
    // missing save fails here too.
    EXPECT_EQ(StoredCurrent(), Current()) << "the step is saved as it happens";
    EXPECT_EQ(Stored()["nextBrick"], Preview());
    last = Current();
    ASSERT_LT(frame, 1000);
  }
  // Speed is in rows per second: at 2 a row takes 0.5 s, which is 32 frames of 1/64 s. The steps
  // are therefore due at frames 32, 64, 96 and 128, and since the frame time is exact in binary no
  // rounding shifts them.
  const int halfSecond = static_cast<int>(0.5f / kFrame);
  EXPECT_EQ(stepFrames, (std::vector<int>{halfSecond, 2 * halfSecond, 3 * halfSecond, 4 * halfSecond}));
  NumberedBrick* brick = game().BrickAt(Current());
  ASSERT_NE(brick, nullptr);
  const engine::Vec2 at = PositionOf(*brick);
  EXPECT_NEAR(at.x, CellPosition(Current()).x, 0.01f);
  EXPECT_NEAR(at.y, CellPosition(Current()).y, 0.01f) << "steps are not animated: the brick is in its cell at once";
}

TEST_F(FallingBricksFlowTest, APausedGameNeitherFallsNorSteersUntilTimeRunsAgain) {
  options.speed = 2;
  StartGame();
  runtime.GetTime().SetTimeScale(0);
  // Six fall periods' worth of frames; with the time scale at 0 none of it may reach the fall
  // timer.
  Run(3);
  Key(Key::Left);
  Key(Key::Down);
  EXPECT_EQ(Current(), kSpawn);
  EXPECT_FALSE(game().IsFalling());
  EXPECT_FALSE(prefs.HasKey(kId));
  EXPECT_EQ(game().NeedsFrames(), engine::FrameNeed::ScaledTime) << "the loop sleeps while the time scale is 0";

  runtime.GetTime().SetTimeScale(1);
  // 0.6 s is more than one fall period of 0.5 s and less than two, so exactly one row is expected.
  // Time spent paused must not be made up for, and the keys pressed during the pause must not take
  // effect late.
  ASSERT_TRUE(RunUntil([&] { return Current() != kSpawn; }, 0.6f));
  EXPECT_EQ(Current(), (Coords{kSpawn.x, kSpawn.y - 1}));
}

TEST_F(FallingBricksFlowTest, ABrickThatReachesItsRestingRowLandsOnlyAtTheNextStep) {
  options.speed = 2;
  StartFalling({3, 2}, 2);  // (3, 0) is empty: it rests at row 0
  // Each wait of 0.6 s has room for one step of 0.5 s but not for two, so a brick that skipped a
  // row would fail here.
  ASSERT_TRUE(RunUntil([&] { return Current().y == 1; }, 0.6f));
  ASSERT_TRUE(RunUntil([&] { return Current().y == 0; }, 0.6f));
  EXPECT_FALSE(game().IsAnimating());
  // 30 of the 32 frames of the resting period. The landing is due two frames later, and the wait
  // of four frames below leaves a little room on either side.
  Run(0.5f - 2 * kFrame);
  EXPECT_FALSE(game().IsAnimating()) << "it rests for one step period first";
  EXPECT_EQ(Plays("FallingBricksLanding"), 0);
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 4 * kFrame));
  EXPECT_EQ(Plays("FallingBricksLanding"), 1);
  EXPECT_EQ(NumberAt({3, 0}), 2);
}

TEST_F(FallingBricksFlowTest, ASidewaysStepWhileTheBrickRestsStillMovesItAndOverAGapItFallsOn) {
  options.speed = 2;
  FallingBoard board;
  board.Set({0, 0}, 1024).Set({1, 0}, 2048).Set({2, 0}, 4096);
  Seed(board, {1, 2}, 16);  // nothing under (1, 2)? (1, 1) is empty and (1, 0) holds 2048
  // currentBrick is just a position, so the 8 has to be in the field as well; this second record
  // is the one the game starts from.
  board.Set({1, 2}, 8);
  Seed(board, {1, 2}, 16);
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return Current().y == 1; }, 0.6f)) << "it comes to rest on the 2048";
  // Each key press runs one frame, two of the 32 in a fall period, so both sideways steps happen
  // before the next fall step. The brick passes over the 4096 in column 2 and stops above the
  // empty column 3.
  Key(Key::Right);
  Key(Key::Right);
  EXPECT_EQ(Current(), (Coords{3, 1})) << "a resting brick can still be steered";
  EXPECT_EQ(StoredCurrent(), (Coords{1, 1})) << "sideways steps are saved with the next fall step";
  // Waiting for either outcome tells a wrong landing in row 1 apart from the expected fall: the
  // checks below then show which one happened.
  ASSERT_TRUE(RunUntil([&] { return Current().y == 0 || game().IsAnimating(); }, 0.6f));
  EXPECT_EQ(Current(), (Coords{3, 0})) << "over the gap it falls on instead of landing";
  EXPECT_FALSE(game().IsAnimating());
  EXPECT_EQ(StoredCurrent(), (Coords{3, 0}));
}

TEST_F(FallingBricksFlowTest, AfterALandingThePreviewedBrickEntersAndTheBoardIsSaved) {
  options.speed = 2;
  StartFalling({3, 1}, 2, 8);
  ASSERT_TRUE(RunUntil([&] { return Current().y == 0; }, 0.6f));
  // Reaching row 0 is not yet the landing; that comes one period later. Waiting for the animation
  // first matters, because RunUntilSettled would return at once while the brick still rests.
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 0.6f));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Current(), kSpawn);
  EXPECT_EQ(NumberAt(kSpawn), 8) << "the previewed number";
  EXPECT_TRUE(IsFreshNumber(Preview()));
  const auto stored = Stored();
  EXPECT_EQ(StoredCurrent(), kSpawn);
  EXPECT_EQ(stored["nextBrick"], Preview());
  // Board() reads the live cells, the new brick at the spawn cell included, so the stored field
  // must hold the falling brick as well as the landed ones.
  EXPECT_EQ(stored["field"], nlohmann::json(Board().cells));
  EXPECT_EQ(Board().At({3, 0}), 2);
  EXPECT_EQ(Plays("FallingBricksMerging"), 0) << "nothing equal next to it: no merge";
  EXPECT_EQ(Plays("FallingBricksLanding"), 1);
}

// ------------------------------------------------------------------ column touches

// Column 2 is stacked up to row 3 when blocked; the falling brick stands in
// row 3 and the player presses a column strip.
struct ColumnTapCase {
  // The name becomes the suffix of the generated test, so it must be unique and made of letters,
  // digits or underscores.
  const char* name;
  bool blocked;
  int from;
  int pressed;
  // The column after the press; equal to from when the press must not move the brick.
  int expected;
};

// Takes one row of the table below per test; the board is built from that row in the test body.
class FallingBricksColumnTest : public FallingBricksTest, public ::testing::WithParamInterface<ColumnTapCase> {};

TEST_P(FallingBricksColumnTest, MovesAllTheWayOrNotAtAll) {
  const ColumnTapCase& c = GetParam();
  // At 0.1 rows per second a fall step is due after 10 s, so the timer cannot change the row while
  // the case runs.
  options.speed = 0.1f;
  FallingBoard board;
  if (c.blocked)
    for (int y = 0; y <= 3; ++y) board.Set({2, y}, 1024 << y);
  board.Set({c.from, 3}, 4);
  Seed(board, {c.from, 3}, 16);
  StartGame();

  driver.Down(StripPoint(c.pressed));
  EXPECT_EQ(Current(), (Coords{c.expected, 3}));
  EXPECT_EQ(NumberAt({c.expected, 3}), 4);
  if (c.expected != c.from) {
    EXPECT_EQ(NumberAt({c.from, 3}), 0) << "the brick jumps in one go";
  }
  // The press by itself steers and does not drop. The drop comes with the release, even when the
  // press moved nothing, as with the brick's own column or a blocked way.
  EXPECT_FALSE(game().IsFalling());
  driver.Up(StripPoint(c.pressed));
  EXPECT_TRUE(game().IsFalling()) << "lifting the finger drops the brick";
}

// In WayBlockedHalfwayMovesNothing the brick in column 4 could get as far as column 3, but column
// 2 is taken in its row. The expected column is 4, not 3: a press that cannot reach its column
// does not move the brick part of the way.
INSTANTIATE_TEST_SUITE_P(Board, FallingBricksColumnTest,
                         ::testing::Values(ColumnTapCase{"FreeNeighbour", true, 4, 3, 3},
                                           ColumnTapCase{"FreeWayAcrossTheBoard", false, 0, 4, 4},
                                           ColumnTapCase{"WayBlockedHalfwayMovesNothing", true, 4, 0, 4},
                                           ColumnTapCase{"BlockedNeighbour", true, 0, 4, 0},
                                           ColumnTapCase{"TheTakenColumnItself", true, 4, 2, 4},
                                           ColumnTapCase{"TheBricksOwnColumn", true, 4, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallingBricksFlowTest, SlidingAcrossTheStripsSteersTheBrickColumnByColumn) {
  options.speed = 0.1f;
  // Row 5 is free in all five columns, so no step of the slide can be blocked, and the first press
  // is on the brick's own column and moves nothing.
  StartFalling({0, 5}, 4);
  driver.Down(StripPoint(0));
  for (int column : {1, 2, 3}) {
    driver.Move(StripPoint(column));
    EXPECT_EQ(Current().x, column);
  }
  driver.Move(StripPoint(1));
  EXPECT_EQ(Current().x, 1) << "back the other way";
}

// ------------------------------------------------------------------ the drop

TEST_F(FallingBricksFlowTest, DownDropsAFreshBrickAtOnceAndItFallsAtFallSpeedUntilItLands) {
  // At this speed a normal step takes 10 s, so rows passed in the short waits below can come only
  // from the drop.
  options.speed = 0.1f;
  options.fallSpeed = 16;
  StartFalling({1, 6}, 4);
  Key(Key::Down);
  EXPECT_TRUE(game().IsFalling()) << "no sideways command needed first";
  EXPECT_EQ(Current(), (Coords{1, 5})) << "the first drop step is taken at once";
  // 16 rows a second: four frames of 1/64 s a row.
  Run(4 * kFrame);
  EXPECT_EQ(Current(), (Coords{1, 4}));
  Key(Key::Left);
  EXPECT_EQ(Current().x, 1) << "a dropping brick is not steered";
  // From row 4 the remaining rows take a quarter of a second at 16 rows a second. At normal speed
  // they would take 40 s, so the limit of 1 s also shows that the drop lasts to the bottom.
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 1));
  EXPECT_EQ(NumberAt({1, 0}), 4);
}

// One way to send the drop, each on a fresh brick at the spawn cell.
struct DropCase {
  // Used as the suffix of the generated test name.
  const char* name;
  // Receives the running test as its base fixture, whose public helpers send the input; the game
  // has already started when it is called.
  std::function<void(FallingBricksTest&)> send;
};

// Each case starts with a fresh board, so the drop is tried on a brick that has had no earlier
// command.
class FallingBricksDropTest : public FallingBricksTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(FallingBricksDropTest, DropsTheBrickAtOnce) {
  options.speed = 0.1f;
  StartGame();
  ASSERT_FALSE(game().IsFalling());
  GetParam().send(*this);
  EXPECT_TRUE(game().IsFalling());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FallingBricksDropTest,
    ::testing::Values(DropCase{"DownArrow", [](FallingBricksTest& t) { t.Key(Key::Down); }},
                      DropCase{"Space", [](FallingBricksTest& t) { t.Key(Key::Space); }},
                      DropCase{"TapOnTheBricksColumn", [](FallingBricksTest& t) { t.TapColumn(2); }},
                      DropCase{"TapOnAnotherColumn", [](FallingBricksTest& t) { t.TapColumn(0); }},
                      DropCase{"TapBesideTheBoard",
                               [](FallingBricksTest& t) {
                                 // A point left of the column strips: the tap names no column, so
                                 // nothing steers the brick and the release alone has to drop it.
                                 t.driver.Click({40, 880});
                               }},
                      DropCase{"LeftThenDown",
                               [](FallingBricksTest& t) {
                                 // Steering first must not use up or block the drop; the DownArrow
                                 // case covers the same key without it.
                                 t.Key(Key::Left);
                                 t.Key(Key::Down);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallingBricksFlowTest, SwipesBesideTheBoardSteerTheBrick) {
  options.speed = 0.1f;
  StartGame();
  // 60 pixels is past the swipe threshold of 20 but short of the drag step of 80, so the one step
  // comes from the release.
  driver.Drag({40, 700}, {100, 700}, 0);
  EXPECT_EQ(Current().x, kSpawn.x + 1) << "a short swipe to the right";
  // The steps fall at 80 and 160 pixels; the remaining 40 add no third one, and after a drag step
  // the release raises nothing. Two steps left from column 3 give column 1. The drag is spread
  // over 0.2 s because a single jump would step once, however long it is.
  driver.Drag({1060, 700}, {860, 700}, 0.2f);
  EXPECT_EQ(Current().x, kSpawn.x - 1) << "a drag of 200 pixels to the left: two steps of 80";
  // No sideways movement at all, so neither threshold is reached and the release counts as a tap.
  driver.Drag({1040, 700}, {1040, 1100}, 0.1f);
  EXPECT_TRUE(game().IsFalling()) << "a vertical swipe is a tap: the drop";
}

TEST_F(FallingBricksFlowTest, AColumnHeldThroughTheLandingDoesNotDropTheNextBrickWhenLetGo) {
  options.speed = 2;
  StartFalling({1, 1}, 4);
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 2));
  // The board is animating, so this press can neither steer the landed brick nor be kept for the
  // next one: column 3 must not show up in the position checked below.
  driver.Down(StripPoint(3));  // pressed while the board is busy
  ASSERT_TRUE(RunUntilSettled());
  ASSERT_EQ(Current(), kSpawn);
  driver.Up(StripPoint(3));
  EXPECT_FALSE(game().IsFalling()) << "the release belongs to a press made before this brick was there";
  EXPECT_EQ(Current().x, kSpawn.x);
  Key(Key::Down);
  EXPECT_TRUE(game().IsFalling()) << "the next drop command works";
}

TEST_F(FallingBricksFlowTest, APressMadeWhileTheBrickFellAndHeldThroughItsLandingDropsNothingWhenLetGo) {
  struct Case {
    // Goes into the failure trace, since the three cases share one test body.
    const char* what;
    // A function rather than a point, because the strips' positions can be read only once the
    // scene is loaded.
    std::function<engine::Vec2(FallingBricksFlowTest&)> where;
  };
  const Case cases[] = {
      {"the falling brick's column strip", [](FallingBricksFlowTest& t) { return t.StripPoint(1); }},
      {"another column strip", [](FallingBricksFlowTest& t) { return t.StripPoint(3); }},
      {"beside the board", [](FallingBricksFlowTest&) { return engine::Vec2{40, 880}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    options.speed = 2;
    // Seeds a new record and loads the scene again on each pass, so the dropping brick left by the
    // previous pass does not carry over.
    StartFalling({1, 2}, 4);
    const engine::Vec2 point = c.where(*this);
    // In the second case this press also moves the brick to column 3, where it comes to rest on
    // the 8192 in row 1. In the others it falls to row 0 of column 1. Both landings fit in the 3 s
    // allowed below.
    driver.Down(point);  // the brick falls on its own, the board is free
    ASSERT_FALSE(game().IsAnimating());
    ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 3));
    ASSERT_TRUE(RunUntilSettled());
    ASSERT_EQ(Current(), kSpawn);
    // Also ends the press for the next pass, which begins with a press of its own.
    driver.Up(point);
    EXPECT_FALSE(game().IsFalling()) << "the release belongs to the brick that landed";
    EXPECT_EQ(Current(), kSpawn);
    Key(Key::Down);
    EXPECT_TRUE(game().IsFalling()) << "the next drop command works";
  }
}

TEST_F(FallingBricksFlowTest, AColumnHeldThroughTheLandingAndSlidAfterwardsSteersAndDrops) {
  options.speed = 2;
  StartFalling({1, 1}, 4);
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 2));
  driver.Down(StripPoint(3));
  ASSERT_TRUE(RunUntilSettled());
  // The press is older than this brick, but the slide gives the brick a command of its own. From
  // then on the release counts for it, unlike in the cases above where the pointer stayed still.
  driver.Move(StripPoint(4));
  EXPECT_EQ(Current().x, 4) << "a slide after the brick appeared steers it";
  driver.Up(StripPoint(4));
  EXPECT_TRUE(game().IsFalling());
}

// ------------------------------------------------------------------ the ghost

TEST_F(FallingBricksFlowTest, TheGhostShowsWhereTheBrickWouldLandAndFollowsIt) {
  options.speed = 0.1f;
  FallingBoard board;
  // Column 0 is filled in rows 0 to 2, so a brick coming down there stops in row 3. In column 1
  // the 64 in row 0 stops it in row 1.
  for (int y = 0; y < 3; ++y) board.Set({0, y}, 1024 << y);
  board.Set({1, 0}, 64).Set({1, 5}, 8);
  Seed(board, {1, 5}, 16);
  StartGame();
  // The ghost has to exist before its number and position are read below.
  ASSERT_NE(game().Ghost(), nullptr);
  EXPECT_EQ(game().GhostCell(), (Coords{1, 1}));
  EXPECT_EQ(game().Ghost()->Number(), 8);
  Key(Key::Left);
  EXPECT_EQ(game().GhostCell(), (Coords{0, 3})) << "on the stack in column 0";
  Key(Key::Right);
  Key(Key::Right);
  EXPECT_EQ(game().GhostCell(), (Coords{2, 0}));
  EXPECT_NEAR(PositionOf(*game().Ghost()).x, CellPosition({2, 0}).x, 0.01f);
  Key(Key::Down);
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 1));
  EXPECT_EQ(game().GhostCell(), std::nullopt) << "hidden while the brick lands";
  ASSERT_TRUE(RunUntilSettled());
  // The 8 now lies in row 0 of column 2, where the next brick enters, so that brick would land on
  // top of it in row 1.
  EXPECT_EQ(game().GhostCell(), (Coords{2, 1})) << "the next brick's landing cell";
}

// ------------------------------------------------------------------ resuming and the end

TEST_F(FallingBricksFlowTest, AGameResumesMidFallWithTheSameBrickCellPreviewAndScore) {
  options.speed = 2;
  FallingBoard board;
  board.Set({0, 0}, 64).Set({1, 0}, 2).Set({1, 4}, 8);
  // A preview of 32 is never drawn for a new brick, so seeing it after the start proves that it
  // came from the record.
  Seed(board, {1, 4}, 32, 120, 500);
  StartGame();
  EXPECT_EQ(Current(), (Coords{1, 4}));
  EXPECT_EQ(NumberAt({1, 4}), 8);
  EXPECT_EQ(Preview(), 32);
  EXPECT_EQ(record().Score(), 120);
  EXPECT_EQ(Board().cells, board.cells);
  ASSERT_TRUE(RunUntil([&] { return Current().y == 3; }, 0.6f)) << "it goes on falling at normal speed";

  // After a restart of the program the saved step comes back.
  EXPECT_EQ(Stored()["currentBrick"], (nlohmann::json{{"x", 1}, {"y", 3}})) << "stored as column and row";
  // The second run shares just the preference store with the first, so what it shows must have
  // been written by the fall step to row 3.
  const auto restarted = RestartProgram();
  ASSERT_NE(restarted->game, nullptr);
  EXPECT_EQ(restarted->game->CurrentBrickCell(), (Coords{1, 3}));
  EXPECT_EQ(restarted->NumberAt({1, 3}), 8);
  ASSERT_NE(restarted->game->NextBrick(), nullptr);
  EXPECT_EQ(restarted->game->NextBrick()->Number(), 32);
  EXPECT_EQ(restarted->NumberAt({1, 0}), 2);
}

TEST_F(FallingBricksFlowTest, AProgramEndedDuringTheCascadeResumesWithTheBrickWhereItRested) {
  options.speed = 2;
  // With a probability of 1 the merge is certain to drop a coin, which makes the coin counts below
  // exact.
  options.coinProbability = 1;
  FallingBoard board;
  // The falling 4 rests at (1, 1) on the other 4 after one step, and the step after that lands it
  // and merges the two into an 8.
  board.Set({1, 0}, 4).Set({1, 2}, 4);
  Seed(board, {1, 2}, 16, 10);
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return game().IsAnimating(); }, 2));
  // The coin appears in the running progress while the cascade is still animating, which gives a
  // moment to restart between the payment and the save.
  ASSERT_TRUE(RunUntil([&] { return UserProgress::Current(runtime).Coins() == 1; }, 2)) << "the merge dropped its coin";
  ASSERT_TRUE(game().IsAnimating()) << "the cascade is under way";
  EXPECT_EQ(StoredCurrent(), (Coords{1, 1})) << "nothing is saved during the landing and the cascade";
  // Reads the coins from the store, not from the running progress; a store without the record, or
  // a record without coins, counts as 0.
  const auto storedCoins = [&] {
    return prefs.HasKey("UserProgress") ? nlohmann::json::parse(prefs.GetString("UserProgress")).value("coins", 0) : 0;
  };
  EXPECT_EQ(storedCoins(), 0) << "nor the coin: replaying the landing must not pay it twice";

  const auto restarted = RestartProgram();
  ASSERT_NE(restarted->game, nullptr);
  EXPECT_EQ(restarted->game->CurrentBrickCell(), (Coords{1, 1})) << "back in the cell where it rested";
  EXPECT_EQ(restarted->NumberAt({1, 0}), 4);
  EXPECT_EQ(restarted->NumberAt({1, 1}), 4);
  // The new run has its own game with the template's values, so the settings from options have to
  // be made again here.
  restarted->game->speed = 2;
  restarted->game->coinProbability = 1;
  // The next brick at the spawn cell marks the end of the cascade and its save. 200 frames are a
  // little over 3 s, ample for a landing due within half a second.
  for (int i = 0; i < 200 && restarted->game->CurrentBrickCell() != kSpawn; ++i) restarted->driver.Step(kFrame);
  EXPECT_EQ(restarted->NumberAt({1, 0}), 8) << "it lands there again at its next step and merges";
  EXPECT_EQ(restarted->NumberAt({1, 1}), 0);
  auto stored = nlohmann::json::parse(prefs.GetString(kId));
  // The record's 10 plus 8 for the merge; counting the interrupted cascade too would give 26.
  EXPECT_EQ(stored["score"], 18) << "the interrupted cascade's score was not kept; the new one counts once";
  EXPECT_EQ(storedCoins(), 1) << "and its coin once";
}

TEST_F(FallingBricksFlowTest, ARecordWithoutItsFallingBrickKeepsTheBoardAndBringsInTheNextBrick) {
  FallingBoard board;
  board.Set({0, 0}, 64).Set({4, 0}, 128);
  // The falling cell points at an empty place and the preview is 0, so neither can be used as it
  // stands, while the field and the score still can.
  Seed(board, {3, 3}, 0, 40);  // no brick at (3, 3), and no next number
  StartGame();
  EXPECT_EQ(NumberAt({0, 0}), 64);
  EXPECT_EQ(NumberAt({4, 0}), 128);
  EXPECT_EQ(Current(), kSpawn);
  EXPECT_TRUE(IsFreshNumber(NumberAt(kSpawn))) << "a preview without a number draws a new one first";
  EXPECT_TRUE(IsFreshNumber(Preview()));
  EXPECT_EQ(record().Score(), 40);
}

TEST_F(FallingBricksFlowTest, TheGameEndsWhenTheSpawnCellIsTakenAndTheNextStartIsFresh) {
  options.speed = 4;
  FallingBoard board;
  // The stack fills column 2 up to the spawn cell, from 1024 in row 0 to 65536 in row 6. No two
  // neighbours are equal, so no merge can free the spawn cell when the top one lands.
  for (int y = 0; y < FallingBoard::kH; ++y) board.Set({2, y}, 1024 << y);
  Seed(board, {2, 6}, 16, 40, 100);  // the falling brick already rests on the spawn cell
  StartGame();
  ASSERT_TRUE(RunUntil([&] { return game().IsOver(); }, 3));
  // Runs on past the end to show that the event is raised once and not again with later frames.
  Run(0.5f);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(Stored()["field"], nlohmann::json::array()) << "the empty board marks a finished game";
  EXPECT_EQ(Stored()["score"], 40);
  EXPECT_EQ(game().NeedsFrames(), engine::FrameNeed::None);
  ASSERT_NE(game().NextBrick(), nullptr);
  EXPECT_FALSE(game().NextBrick()->gameObject().ActiveSelf()) << "no next brick is promised";
  EXPECT_EQ(game().GhostCell(), std::nullopt);
  Key(Key::Down);
  Key(Key::Left);
  EXPECT_EQ(NumberAt({2, 6}), 1024 << 6) << "a finished game takes no commands";

  runtime.LoadScene(kId);
  // The store still holds the finished game. Its empty field leads to a new board and a score of
  // 0, while the top score of 100 is carried over.
  StartGame();
  EXPECT_EQ(record().Score(), 0);
  EXPECT_EQ(record().TopScore(), 100);
  EXPECT_EQ(Current(), kSpawn);
  EXPECT_EQ(NumberAt({2, 1}), 0) << "a fresh board";
}

// ------------------------------------------------------------------ in the carousel

class FallingBricksCarouselTest : public FallingBricksTest {
 protected:
  void OpenInCarousel(const std::string& id) {
    testing_support::MarkHowTosSeen(prefs);
    runtime.LoadScene(content::kMainScene);
    driver.Step(kFrame);
    // The selector belongs to the scene just loaded, so it can be fetched only after the first
    // frame of that scene.
    selector = Carousel();
    ASSERT_NE(selector, nullptr);
    ShowInCarousel(id);
    driver.Step(kFrame);
  }
  // Null when the carousel shows a game of another kind, so callers check it before use.
  GameControllerFallingBricks* Shown() { return dynamic_cast<GameControllerFallingBricks*>(selector->CurrentGame()); }
  engine::ui::Toggle& PauseToggle() {
    return *runtime.ActiveScene().FindActive("Pause")->GetComponent<engine::ui::Toggle>();
  }
  void LoseFocus() {
    // The loss is queued like other input and takes effect in the frame that follows.
    engine::Input::Current(runtime).QueueFocusLost();
    driver.Step(kFrame);
  }

  // Null until OpenInCarousel has run; Shown() relies on it.
  GameSelector* selector = nullptr;
};

TEST_F(FallingBricksCarouselTest, StandsAtIndexThreeWithItsRecordKind) {
  OpenInCarousel(kId);
  ASSERT_NE(Shown(), nullptr);
  const auto& presets = selector->gamePresets;
  const auto it = std::ranges::find_if(presets, [](const GamePreset& p) { return p.name == kId; });
  ASSERT_NE(it, presets.end());
  EXPECT_EQ(it - presets.begin(), 3) << "after the two lines games and the tap-merge game";
  // recordKind builds a record, and the cast checks its actual type, so a preset wired to another
  // game's record fails here.
  EXPECT_NE(std::dynamic_pointer_cast<GameStateFallingBricks>(it->recordKind()), nullptr);
}

TEST_F(FallingBricksCarouselTest, LosingTheFocusPausesUntilThePlayerResumes) {
  OpenInCarousel(kId);
  GameControllerFallingBricks* game = Shown();
  ASSERT_NE(game, nullptr);
  // The carousel starts the game without StartGame, so the values in options do not reach it and
  // the speed is set directly.
  game->speed = 2;
  RunUntil([&] { return app::SceneActivity(runtime) != app::Activity::Idle; }, 0.1f);
  EXPECT_EQ(app::SceneActivity(runtime), app::Activity::Moving) << "a falling brick keeps the loop drawing";

  LoseFocus();
  EXPECT_TRUE(PauseToggle().IsOn());
  EXPECT_EQ(runtime.GetTime().TimeScale(), 0);
  const Coords paused = game->CurrentBrickCell();
  ASSERT_TRUE(RunUntil([&] { return app::SceneActivity(runtime) == app::Activity::Idle; }, 2))
      << "paused, the loop sleeps";
  Run(3);
  EXPECT_EQ(game->CurrentBrickCell(), paused);
  // A second loss must leave the toggle on; code that merely flipped it would resume the game
  // here.
  LoseFocus();
  EXPECT_TRUE(PauseToggle().IsOn()) << "still paused: only the player resumes";

  driver.Click(*runtime.ActiveScene().FindActive("PauseMenu/Paused/Resume"));
  EXPECT_FALSE(PauseToggle().IsOn());
  // One second covers a fall period of 0.5 s whatever part of it had passed before the pause.
  ASSERT_TRUE(RunUntil([&] { return game->CurrentBrickCell() != paused; }, 1)) << "it falls again";
}

TEST_F(FallingBricksCarouselTest, AGameThatWaitsForThePlayerIsNotPausedByAFocusLoss) {
  OpenInCarousel("Lines");
  // The same event that pauses the falling game above, sent to a game where nothing moves on its
  // own, must leave the toggle and the time scale alone.
  LoseFocus();
  EXPECT_FALSE(PauseToggle().IsOn());
  EXPECT_EQ(runtime.GetTime().TimeScale(), 1);
}

}  // namespace
}  // namespace numbricks::testing
