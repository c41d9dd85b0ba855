// The selected brick's travel to the clicked cell: one motion on one clock,
// standing where the elapsed time puts it after every frame however uneven
// the frames are, and arriving in the first frame whose elapsed time reaches
// one travel time per cell of its path (its own cell first, so the first is
// spent in place); drawn over the bricks it passes; its arrival runs once,
// never after the game is gone, and a brick a merge takes on its way still
// ends its move.

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "tests/games/lines/lines_fixture.h"
#include "progress/reduced_motion.h"

namespace numbricks::testing {
namespace {

struct Board {
  const char* what;
  bool hexagonal;
  bool reduced;
  std::vector<Coords> path;  // the shortest path, the brick's own cell first
};

// Frames of these lengths in turn, over and over.
struct Frames {
  const char* what;
  std::vector<float> pattern;
};

void PrintTo(const Board& b, std::ostream* os) { *os << b.what; }
void PrintTo(const Frames& f, std::ostream* os) { *os << f.what; }

const Board kBoards[] = {
    {"Square", false, false, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    // Between columns the hexagonal board goes diagonally.
    {"Hexagonal", true, false, {{0, 0}, {1, 0}, {2, 1}}},
    {"ReducedMotion", false, true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
};

const Frames kFrames[] = {
    {"Steady60Hz", {1.0f / 60}},
    {"FramesThatDivideAStep", {0.0125f}},
    {"Stuttering", {0.016f, 0.033f, 0.008f, 0.05f, 0.021f}},
    {"HitchLongerThanACell", {0.016f, 0.016f, 0.17f, 0.016f}},
    {"FrameLongerThanTheTravel", {0.02f, 1.0f}},
    {"FirstFrameLongerThanTheTravel", {1.0f}},
};

class LinesPathTravelTest : public LinesGameTest, public ::testing::WithParamInterface<std::tuple<Board, Frames>> {
 protected:
  // A click on the cell in a frame of the given length.
  void ClickCellIn(Coords c, float seconds) {
    const engine::Vec2 point = engine::HeadlessDriver::Centre(CellObject(c));
    engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Down, point});
    engine::ui::EventSystem::Current(runtime).QueuePointer({engine::ui::PointerInput::Kind::Up, point});
    driver.Step(seconds);
  }
  // Where the elapsed time puts a brick on this path: one step per cell, the
  // first spent on its own cell, then gliding from cell to cell.
  engine::Vec2 ExpectedAt(const std::vector<Coords>& path, double elapsed, double step) {
    const double covered = std::clamp(elapsed / step - 1, 0.0, static_cast<double>(path.size() - 1));
    const auto cell = std::min(static_cast<std::size_t>(covered), path.size() - 2);
    const auto share = static_cast<float>(covered - static_cast<double>(cell));
    return engine::Vec2::Lerp(CellPosition(path[cell]), CellPosition(path[cell + 1]), share);
  }
};

TEST_P(LinesPathTravelTest, TheBrickIsWhereTheElapsedTimePutsItAndArrivesInTheFirstFrameThatReachesTheEnd) {
  const auto& [board, frames] = GetParam();
  options.hexagonal = board.hexagonal;
  ReducedMotion::SetOn(prefs, board.reduced);
  Seed(SavedBoard().Set(board.path.front(), 2));
  StartGame();
  SetPreview({1000, 1001, 1002});
  NumberedBrick& brick = *game().BrickAt(board.path.front());
  const double step = kMove * (board.reduced ? ReducedMotion::kTravelShare : 1.0f);
  const double travel = step * static_cast<double>(board.path.size());

  ClickCell(board.path.front());
  std::size_t next = 0;
  auto frame = [&] { return frames.pattern[next++ % frames.pattern.size()]; };
  // The frame of the click counts toward the travel, as for every move.
  double elapsed = frame();
  ClickCellIn(board.path.back(), static_cast<float>(elapsed));
  int frameCount = 1;
  ASSERT_EQ(game().BrickAt(board.path.back()), &brick);
  while (elapsed < travel - 1e-5 && frameCount < 200) {
    SCOPED_TRACE("after " + std::to_string(elapsed) + " s");
    // The arrival brings the new bricks, which lock the board as they land.
    ASSERT_FALSE(game().IsAnimating()) << "arrived early";
    ExpectNear(PositionOf(brick), ExpectedAt(board.path, elapsed, step), "on its way");
    const float dt = frame();
    elapsed += dt;
    driver.Step(dt);
    ++frameCount;
  }
  EXPECT_TRUE(game().IsAnimating()) << "arrived in the first frame that reaches the travel's end";
  ExpectNear(PositionOf(brick), CellPosition(board.path.back()), "in its cell");
  RecordProperty("arrivalFrame", frameCount);
  driver.Step(kFrame);
  EXPECT_EQ(AnimatorState(brick), board.reduced ? "Default" : "Settle") << "a settle on arrival, none when reduced";
  ExpectNear(PositionOf(brick), CellPosition(board.path.back()), "the settle never moves it");
}

INSTANTIATE_TEST_SUITE_P(Frames, LinesPathTravelTest, ::testing::Combine(::testing::ValuesIn(kBoards), ::testing::ValuesIn(kFrames)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).what) + "_" + std::get<1>(info.param).what;
                         });

class LinesPathEndTest : public LinesGameTest {};

// New bricks join the board after a traveller has set off; it must still be
// drawn over them, or its number slides under theirs as it passes.
TEST_F(LinesPathEndTest, TheTravellingBrickStaysOverEveryOtherBrickUntilItArrives) {
  Seed(SavedBoard().Set({0, 0}, 2).Set({5, 5}, 4).Set({1, 4}, 8));
  StartGame();
  SetPreview({1000, 1001, 1002});
  NumberedBrick& traveller = *game().BrickAt({0, 0});
  Move({0, 0}, {2, 8});  // long enough for the other move and its new bricks
  Move({5, 5}, {5, 6});
  const int bricksBefore = BrickCount();
  int frames = 0;
  while (PositionOf(traveller) != CellPosition({2, 8}) && frames++ < 200) {
    int over = 0;
    for (engine::GameObject* child : board().Children()) {
      if (child == &traveller.gameObject()) break;
      over += child->GetComponent<NumberedBrick>() != nullptr;
    }
    EXPECT_EQ(over, BrickCount() - 1) << "after " << frames << " frames: some brick is drawn over it";
    driver.Step(kFrame);
  }
  EXPECT_GT(BrickCount(), bricksBefore) << "the case needs new bricks to arrive while it travels";
}

// How a move's travel may end: it arrives, the game goes first, or another
// move's merge takes the brick on its way (the grid shows it at its
// destination, so a group there counts it).
struct EndCase {
  const char* what;
  int destroyGameAfterFrames;  // -1: the game stays
  bool mergedOnItsWay;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class LinesPathEndCaseTest : public LinesGameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LinesPathEndCaseTest, TheArrivalRunsOnceNeverAfterTheGameAndEveryMoveEnds) {
  const EndCase& c = GetParam();
  SavedBoard saved = SavedBoard().Set({0, 0}, 2);
  if (c.mergedOnItsWay) saved.Set({3, 8}, 2).Set({5, 8}, 2).Set({4, 5}, 2);
  Seed(saved);
  StartGame();
  SetPreview({1000, 1001, 1002});
  const std::string storedBefore = prefs.GetString(Id());
  engine::Ref<NumberedBrick> traveller = game().BrickAt({0, 0});
  Move({0, 0}, {4, 8});
  if (c.destroyGameAfterFrames >= 0) {
    for (int i = 0; i < c.destroyGameAfterFrames; ++i) driver.Step(kFrame);
    runtime.ActiveScene().Destroy(game().gameObject());
    Run(3.0f);
    EXPECT_FALSE(traveller);
    EXPECT_EQ(runtime.ActiveScene().TaskCount(), 0u);
    EXPECT_EQ(prefs.GetString(Id()), storedBefore) << "a move the game did not live to finish leaves the saves as they were";
    return;
  }
  if (c.mergedOnItsWay) Move({4, 5}, {4, 7});  // arrives long before the traveller: the four 2s merge
  Run(3.0f);
  if (c.mergedOnItsWay) {
    EXPECT_FALSE(traveller) << "gathered into the merge";
    EXPECT_EQ(NumberAt({4, 7}), 8);
    EXPECT_EQ(BrickCount(), 1) << "no new bricks: neither move arrived without merging";
  } else {
    EXPECT_EQ(game().BrickAt({4, 8}), traveller.Get());
    EXPECT_EQ(BrickCount(), 1 + 3) << "one arrival, one round of new bricks";
    EXPECT_EQ(Plays("Landing"), 3);
  }
  EXPECT_FALSE(game().IsAnimating());
  // Every move ended, so what they changed reached the store.
  std::vector<int> shown(SavedBoard::kW * SavedBoard::kH, 0);
  for (int x = 0; x < SavedBoard::kW; ++x)
    for (int y = 0; y < SavedBoard::kH; ++y) shown[static_cast<std::size_t>(x * SavedBoard::kH + y)] = NumberAt({x, y});
  EXPECT_EQ(StoredField(), shown);
  Run(2.0f);
  EXPECT_EQ(BrickCount(), c.mergedOnItsWay ? 1 : 4) << "and nothing runs again";
}

INSTANTIATE_TEST_SUITE_P(Ends, LinesPathEndCaseTest,
                         ::testing::Values(EndCase{"Arrives", -1, false}, EndCase{"GameDestroyedOnTheWay", 20, false},
                                           EndCase{"GameDestroyedAsItSetsOff", 0, false},
                                           EndCase{"MergedOnItsWay", -1, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace numbricks::testing
