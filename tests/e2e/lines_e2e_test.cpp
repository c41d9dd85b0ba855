// The lines game played through the real binary: clicks on the board, what
// the window then shows, and what is left in the saves for the next start.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

using LinesTest = GameE2eTest;

// What must come back after a restart: the numbers where they were drawn.
std::vector<std::tuple<int, int, int>> Numbers(const BoardView& board) {
  std::vector<std::tuple<int, int, int>> numbers;
  for (const auto& b : board.bricks) numbers.emplace_back(b.x, b.y, b.number);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// A brick with an empty neighbour on the board: the shortest move there is.
struct Move {
  BoardView::Brick brick;
  BoardView::Cell target;
};

std::optional<Move> FindMove(const BoardView& board) {
  for (const auto& b : board.bricks)
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (const auto* cell = board.CellAt(b.x + dx, b.y + dy); cell && !board.BrickAt(cell->x, cell->y))
        return Move{b, *cell};
  return std::nullopt;
}

TEST_F(LinesTest, AMoveIsDrawnAsDumpedAndTheBoardComesBackAfterARestart) {
  // A first look at the seeded start, in a data directory of its own, tells
  // where to click; the same seed gives the same start in the real one.
  ASSERT_NO_FATAL_FAILURE(MarkHowTosSeen(Work("probe")));
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("probe.json") + "quit\n",
                               {"--data-dir", Work("probe").string()}));
  const BoardView start = ReadBoard(Dumped("probe.json"));
  ASSERT_EQ(start.width, 9);
  ASSERT_EQ(start.height, 9);
  ASSERT_EQ(start.bricks.size(), 5u) << "a fresh game starts with five bricks";
  const auto move = FindMove(start);
  ASSERT_TRUE(move.has_value());
  const SceneDump probe = Dumped("probe.json");
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("before.json") + ClickCell(probe, start, move->brick.x, move->brick.y) +
                               "wait 0.2\n" + ClickCell(probe, start, move->target.x, move->target.y) + "wait 2\n" +
                               DumpTo("after.json") +
                               ShotTo("after.png") + "quit\n"));
  EXPECT_EQ(Numbers(ReadBoard(Dumped("before.json"))), Numbers(start)) << "the same seed deals the same board";

  const SceneDump after = Dumped("after.json");
  const BoardView played = ReadBoard(after);
  const auto* moved = played.BrickAt(move->target.x, move->target.y);
  ASSERT_NE(moved, nullptr) << "no brick arrived at the clicked cell";
  EXPECT_EQ(moved->number, move->brick.number);
  // Five distinct numbers cannot merge: the move brings the three previewed bricks.
  EXPECT_EQ(played.bricks.size(), 8u);
  const Picture shot = Shot("after.png");
  KeepArtifact(Work("after.png"));
  ExpectBoardDrawn(played, shot);
  const std::string score = after.TextOf("ScoreCounter", "Screen/");
  const std::string best = after.TextOf("TopScoreCounter", "Screen/");
  EXPECT_EQ(score, "0");
  EXPECT_EQ(best, "0");

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("again.json") + "quit\n"));
  const SceneDump again = Dumped("again.json");
  const BoardView restored = ReadBoard(again);
  EXPECT_EQ(Numbers(restored), Numbers(played));
  for (const auto& b : played.bricks) {
    const auto* back = restored.BrickAt(b.x, b.y);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->rect.Near(b.rect)) << "brick " << b.number << " moved on the screen";
    EXPECT_EQ(back->colour, b.colour);
  }
  EXPECT_EQ(again.TextOf("ScoreCounter", "Screen/"), score);
  EXPECT_EQ(again.TextOf("TopScoreCounter", "Screen/"), best);

  const auto record = GameRecord("Lines");
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  EXPECT_EQ(record["field"], nlohmann::json(played.Field()));
  EXPECT_EQ(record["score"], 0);
  EXPECT_EQ(record["topScore"], 0);
  EXPECT_EQ(Progress()["currentGameId"], "Lines");
}

TEST_F(LinesTest, AFourthBrickCompletingALineMergesIntoItsCellAndScores) {
  // Three 2s along the bottom row; the fourth reaches the end of the row by a
  // two-cell path. A 64 far away checks that nothing else is touched.
  const auto field = SquareField({{{0, 0}, 2}, {{1, 0}, 2}, {{2, 0}, 2}, {{4, 1}, 2}, {{8, 8}, 64}});
  ImportSaves({{"UserProgress", R"({"currentGameId":"Lines"})"},
               {"Lines", nlohmann::json{{"score", 10}, {"topScore", 50}, {"field", field}}.dump()}});
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const BoardView seeded = ReadBoard(probe);
  ASSERT_EQ(seeded.Field(), field) << "the seeded board is not the one shown";
  EXPECT_EQ(probe.TextOf("ScoreCounter", "Screen/"), "10");

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + ClickCell(probe, seeded, 4, 1) + "wait 0.2\n" +
                               ClickCell(probe, seeded, 3, 0) + "wait 2\n" +
                               DumpTo("merged.json") + ShotTo("merged.png") + "quit\n"));
  const SceneDump merged = Dumped("merged.json");
  const BoardView board = ReadBoard(merged);
  EXPECT_EQ(board.Field(), SquareField({{{3, 0}, 8}, {{8, 8}, 64}})) << "four 2s merge into one 8, and nothing arrives";
  EXPECT_EQ(merged.TextOf("ScoreCounter", "Screen/"), "18");
  EXPECT_EQ(merged.TextOf("TopScoreCounter", "Screen/"), "50");
  ExpectBoardDrawn(board, Shot("merged.png"));
  const auto record = GameRecord("Lines");
  EXPECT_EQ(record["score"], 18);
  EXPECT_EQ(record["field"], nlohmann::json(board.Field()));
}

TEST_F(LinesTest, UndoTakesAMoveBackAndTheSameMovePlayedAgainBringsTheSameBricks) {
  const auto field = SquareField({{{0, 0}, 2}, {{8, 8}, 64}});
  ImportSaves({{"UserProgress", R"({"currentGameId":"Lines"})"},
               {"Lines", nlohmann::json{{"score", 4}, {"topScore", 30}, {"field", field}}.dump()}});
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const BoardView seeded = ReadBoard(probe);
  ASSERT_EQ(seeded.Field(), field);
  // A move without a merge: three new bricks land on cells chance picks.
  const std::string move = ClickCell(probe, seeded, 0, 0) + "wait 0.2\n" + ClickCell(probe, seeded, 1, 0) + "wait 2\n";
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + move + DumpTo("moved.json") + "tap Undo\nwait 0.5\n" +
                               DumpTo("undone.json") + ShotTo("undone.png") + move + DumpTo("again.json") +
                               "key Backspace\nwait 0.5\n" + DumpTo("back.json") + "quit\n"));
  const BoardView moved = ReadBoard(Dumped("moved.json"));
  EXPECT_EQ(moved.bricks.size(), 5u) << "the brick and three new ones";
  const SceneDump undone = Dumped("undone.json");
  EXPECT_EQ(ReadBoard(undone).Field(), field) << "the board before the move";
  EXPECT_EQ(undone.TextOf("ScoreCounter", "Screen/"), "4");
  ExpectBoardDrawn(ReadBoard(undone), Shot("undone.png"));
  KeepArtifact(Work("undone.png"));
  EXPECT_EQ(ReadBoard(Dumped("again.json")).Field(), moved.Field()) << "the same new bricks on the same cells";
  EXPECT_EQ(ReadBoard(Dumped("back.json")).Field(), field) << "Backspace takes it back too";
  const auto record = GameRecord("Lines");
  EXPECT_EQ(record["field"], nlohmann::json(field)) << "the step back is saved";
  EXPECT_EQ(record["score"], 4);
}

TEST_F(LinesTest, QuittingThroughTheDialogWhileABrickTravelsFinishesAndSavesTheMove) {
  // The dialog pauses the game behind it; the quit must still let the brick
  // arrive and the move's new bricks land before the saves are left alone.
  const auto field = SquareField({{{0, 0}, 2}, {{8, 8}, 64}});
  ImportSaves({{"UserProgress", R"({"currentGameId":"Lines"})"},
               {"Lines", nlohmann::json{{"score", 0}, {"topScore", 0}, {"field", field}}.dump()}});
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const BoardView seeded = ReadBoard(probe);
  ASSERT_EQ(seeded.Field(), field);

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + ClickCell(probe, seeded, 0, 0) + "wait 0.1\n" +
                               ClickCell(probe, seeded, 8, 0) + "wait 0.1\ntap Quit\nwait 0.1\ntap Confirm\n"));
  const auto record = GameRecord("Lines");
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  const std::vector<int> saved = record["field"].get<std::vector<int>>();
  ASSERT_EQ(saved.size(), 81u);
  EXPECT_EQ(saved[8 * 9 + 0], 2) << "the travelling brick did not reach its cell in the saves";
  EXPECT_EQ(saved[0], 0);
  EXPECT_EQ(std::count_if(saved.begin(), saved.end(), [](int n) { return n > 0; }), 5)
      << "the move's three new bricks are not in the saves";
}

}  // namespace
}  // namespace e2e
