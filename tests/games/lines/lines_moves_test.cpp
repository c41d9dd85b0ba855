// The lines game from start-up to the end of a move: the first board, a
// restored board, selecting bricks, travelling along the path and the move
// that has no path.

#include <algorithm>

#include "tests/games/lines/lines_fixture.h"

namespace numbricks::testing {
namespace {

class LinesMovesTest : public LinesGameTest {};

TEST_F(LinesMovesTest, FirstStartDealsFiveDistinctBricksAndAPreviewWithoutSaving) {
  StartGame();

  int emptyCells = 0;
  for (engine::GameObject* child : board().Children())
    if (auto* cell = child->GetComponent<Brick>(); cell && !dynamic_cast<NumberedBrick*>(cell)) ++emptyCells;
  EXPECT_EQ(emptyCells, 81);

  std::vector<int> numbers;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (int n = NumberAt({x, y})) numbers.push_back(n);
  std::ranges::sort(numbers);
  EXPECT_EQ(numbers, (std::vector<int>{2, 4, 8, 16, 32})) << "one brick per cell, five cells";

  const std::vector<int> preview = PreviewNumbers();
  ASSERT_EQ(preview.size(), 3u);
  for (int n : preview) EXPECT_TRUE(n == 1 || n == 2 || n == 4 || n == 8) << n;

  EXPECT_EQ(record().Score(), 0);
  EXPECT_EQ(UserProgress::Current(runtime).CurrentGameId(), "Lines");
  EXPECT_FALSE(prefs.HasKey("Lines")) << "a fresh board is first written when a move completes";
}

// A record that holds no board to restore starts a fresh game: score 0, the
// best score kept.
struct UnrestorableCase {
  const char* name;
  std::vector<int> field;
};

class LinesFreshStartTest : public LinesGameTest, public ::testing::WithParamInterface<UnrestorableCase> {};

TEST_P(LinesFreshStartTest, StartsAFreshBoardAndKeepsTheTopScore) {
  prefs.SetString("Lines", nlohmann::json{{"score", 50}, {"topScore", 300}, {"field", GetParam().field}}.dump());
  StartGame();
  EXPECT_EQ(BrickCount(), 5);
  EXPECT_EQ(record().Score(), 0);
  EXPECT_EQ(record().TopScore(), 300);
}

INSTANTIATE_TEST_SUITE_P(Records, LinesFreshStartTest,
                         ::testing::Values(UnrestorableCase{"FinishedGame", {}},
                                           UnrestorableCase{"BoardOfAnotherSize", std::vector<int>(64, 2)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinesMovesTest, RestoresTheSavedFieldCellByCellWithItsScore) {
  SavedBoard saved;
  saved.cells[0] = 2;                    // x = 0, y = 0
  saved.cells[SavedBoard::kH + 1] = 8;   // x = 1, y = 1
  Seed(saved, 40, 90);
  StartGame();

  EXPECT_EQ(NumberAt({0, 0}), 2);
  EXPECT_EQ(NumberAt({1, 1}), 8);
  EXPECT_EQ(BrickCount(), 2);
  EXPECT_EQ(record().Score(), 40);
  EXPECT_EQ(record().TopScore(), 90);
  ExpectNear(PositionOf(*game().BrickAt({1, 1})), CellPosition({1, 1}), "a restored brick sits on its cell");
}

TEST_F(LinesMovesTest, TheAnnouncedBricksComeBackAfterQuittingAndStartingAgain) {
  Seed(SavedBoard().Set({0, 0}, 2).Set({8, 8}, 4));
  StartGame();
  Move({0, 0}, {1, 0});  // no merge: the preview arrives and a new one is drawn
  ASSERT_TRUE(RunUntil([&] { return !game().IsAnimating() && BrickCount() == 5; }));
  Run(0.5f);
  const std::vector<int> announced = PreviewNumbers();
  ASSERT_EQ(announced.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(prefs.GetString(Id()))["nextBricks"], announced) << "saved with the board";

  // Later runs of the program, each with another seed, on the same store.
  for (std::uint64_t seed : {1u, 99u, 12345u}) {
    testing_support::SceneRunner again(prefs, testing_support::ScenePace{kFrame}, seed);
    auto* restored = again.LoadGame<GameController>(Id());
    ASSERT_NE(restored, nullptr);
    again.driver.Step(kFrame);
    std::vector<int> shown;
    for (const auto& brick : restored->NextBricks()) shown.push_back(brick->Number());
    EXPECT_EQ(shown, announced) << "seed " << seed;
  }
}

TEST_F(LinesMovesTest, ASavedPreviewThatIsNoWholePreviewIsDrawnAnew) {
  struct Case {
    const char* what;
    nlohmann::json nextBricks;
  };
  const Case cases[] = {{"too short", {4, 4}}, {"too long", {4, 4, 4, 4}}, {"a zero among them", {4, 0, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::ordered_json record;
    record["score"] = 7;
    record["topScore"] = 9;
    record["field"] = SavedBoard().Set({0, 0}, 2).cells;
    record["nextBricks"] = c.nextBricks;
    prefs.SetString(Id(), record.dump());
    StartGame();
    EXPECT_EQ(NumberAt({0, 0}), 2) << "the board itself still loads";
    const std::vector<int> preview = PreviewNumbers();
    ASSERT_EQ(preview.size(), 3u);
    for (int n : preview) EXPECT_TRUE(n == 1 || n == 2 || n == 4 || n == 8) << n;
  }
}

TEST_F(LinesMovesTest, ClickingBricksSelectsAndMovesTheSelection) {
  Seed(SavedBoard().Set({0, 0}, 2).Set({5, 5}, 4));
  StartGame();
  NumberedBrick& first = *game().BrickAt({0, 0});
  NumberedBrick& second = *game().BrickAt({5, 5});

  ClickCell({3, 3});
  EXPECT_EQ(game().SelectedBrick(), nullptr) << "an empty cell without a selection does nothing";

  ClickCell({0, 0});
  driver.Step();
  EXPECT_EQ(game().SelectedBrick(), &first);
  EXPECT_EQ(AnimatorState(first), "Blink");
  EXPECT_EQ(Plays("Click"), 1);

  ClickCell({0, 0});
  driver.Step();
  EXPECT_EQ(game().SelectedBrick(), &first) << "a second click keeps the selection";
  EXPECT_EQ(AnimatorState(first), "Blink");
  EXPECT_EQ(Plays("Click"), 1) << "and plays no sound";

  ClickCell({5, 5});
  driver.Step();
  EXPECT_EQ(game().SelectedBrick(), &second);
  EXPECT_EQ(AnimatorState(first), "Default");
  EXPECT_EQ(AnimatorState(second), "Blink");
  EXPECT_EQ(Plays("Click"), 2);
}

TEST_F(LinesMovesTest, AMoveToANeighbourPausesInPlaceForOneMoveThenTravels) {
  Seed(SavedBoard().Set({0, 0}, 2));
  StartGame();
  SetPreview({1000, 1001, 1002});
  NumberedBrick& brick = *game().BrickAt({0, 0});
  const engine::Vec2 start = CellPosition({0, 0});
  const engine::Vec2 target = CellPosition({1, 0});

  Move({0, 0}, {1, 0});
  EXPECT_EQ(game().BrickAt({1, 0}), &brick) << "the grid shows the brick at its destination at once";
  EXPECT_EQ(game().BrickAt({0, 0}), nullptr);
  EXPECT_EQ(AnimatorState(brick), "Default") << "the move ends the blinking";

  // A timed move also advances in the frame that starts it, so the
  // checkpoints keep two frames of margin.
  Run(0.05f);  // within the first move duration
  ExpectNear(PositionOf(brick), start, "the first leg is a move in place");
  Run(0.08f);  // into the second move duration
  EXPECT_GT(PositionOf(brick).x, start.x + 1);
  EXPECT_LT(PositionOf(brick).x, target.x - 1);
  Run(0.08f);  // past two move durations
  ExpectNear(PositionOf(brick), target, "arrived after two move durations");
}

TEST_F(LinesMovesTest, AnEnclosedCellDeselectsWarnsAndSavesNothing) {
  Seed(SavedBoard().Set({0, 0}, 2).Set({8, 7}, 1000).Set({7, 8}, 1001));
  StartGame();
  const std::string storedBefore = prefs.GetString("Lines");
  const int writesBefore = prefs.WriteCount();
  NumberedBrick& brick = *game().BrickAt({0, 0});
  auto* warning = runtime.ActiveScene().FindActive("Lines/NoPathWarning")->GetComponent<engine::Animator>();
  ASSERT_NE(warning, nullptr);
  ASSERT_EQ(warning->CurrentState(), "Hidden");

  Move({0, 0}, {8, 8});
  driver.Step();
  EXPECT_EQ(warning->CurrentState(), "Play");
  EXPECT_EQ(game().SelectedBrick(), nullptr);
  EXPECT_EQ(AnimatorState(brick), "Default");

  Run(1.0f);
  EXPECT_EQ(game().BrickAt({0, 0}), &brick);
  ExpectNear(PositionOf(brick), CellPosition({0, 0}), "the brick stays in place");
  EXPECT_EQ(game().BrickAt({8, 8}), nullptr);
  EXPECT_EQ(prefs.WriteCount(), writesBefore);
  EXPECT_EQ(prefs.GetString("Lines"), storedBefore);

  ClickCell({1, 0});
  Run(0.5f);
  EXPECT_EQ(game().BrickAt({0, 0}), &brick) << "no brick is selected any more";
}

// The grid already holds a travelling brick at its destination; a second
// move of the same brick would give it two paths and two arrivals (two
// rounds of new bricks for one move).
TEST_F(LinesMovesTest, ATravellingBrickCannotBeSelectedUntilItArrives) {
  Seed(SavedBoard().Set({0, 0}, 2));
  StartGame();
  SetPreview({1000, 1001, 1002});
  NumberedBrick& brick = *game().BrickAt({0, 0});

  Move({0, 0}, {0, 8});  // eight cells up
  ClickCell({0, 8});     // where the grid shows it
  ClickCell({0, 0});     // and where it still is
  EXPECT_EQ(game().SelectedBrick(), nullptr);
  EXPECT_EQ(Plays("Click"), 1);

  ASSERT_TRUE(RunUntil([&] { return Plays("Landing") == 3 && !game().IsAnimating(); }));
  EXPECT_EQ(game().BrickAt({0, 8}), &brick);
  ClickCell({0, 8});
  EXPECT_EQ(game().SelectedBrick(), &brick) << "once arrived it is an ordinary brick again";
  EXPECT_EQ(BrickCount(), 4);
}

}  // namespace
}  // namespace numbricks::testing
