// The falling-bricks game played through the real binary: keys steer and
// drop a brick onto a seeded board, what the window then shows, and a
// restart that resumes the falling brick where it was.

#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/falling_board_view.h"
#include "e2e/scene_probe.h"

namespace e2e {
namespace {

constexpr const char* kId = "FallingBricks";
constexpr int kW = 5;
constexpr int kH = 7;

class FallingBricksE2eTest : public GameE2eTest {
 protected:
  void PlayGame(const std::string& script) { Play(script, {"--game", kId}); }

  static std::vector<int> Field(const std::map<std::pair<int, int>, int>& numbers) {
    return SquareField(numbers, kW, kH);
  }
  // The board as the dump shows it, every brick checked against the shot.
  static void ExpectBricksDrawn(const SceneDump& dump, const FallingBoardView& board, const Picture& shot) {
    for (const auto& brick : board.bricks) {
      SCOPED_TRACE("brick " + std::to_string(brick.number) + " at (" + std::to_string(brick.x) + ", " +
                   std::to_string(brick.y) + ")");
      ExpectObjectDrawn(dump, *brick.object, shot);
    }
  }
  static nlohmann::json Cell(int x, int y) { return {{"x", x}, {"y", y}}; }
};

TEST_F(FallingBricksE2eTest, KeysSteerAndDropABrickThatMergesAsTheRulesSay) {
  // A 4 falls at the spawn cell (2, 6); two steps left take it over the 4 in
  // column 0, and Down drops it there: the two 4s make an 8, which falls back
  // into the bottom cell beside a 16 and stays.
  const auto seeded = Field({{{0, 0}, 4}, {{1, 0}, 16}, {{3, 0}, 64}, {{4, 0}, 128}, {{2, 6}, 4}});
  ImportSaves({{"UserProgress", R"({"currentGameId":"FallingBricks"})"},
               {kId, nlohmann::json{{"score", 10}, {"topScore", 50}, {"field", seeded},
                                    {"currentBrick", Cell(2, 6)}, {"nextBrick", 8}}
                         .dump()}});
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.2\n" + DumpTo("start.json") + "key Left\nkey Left\n" + DumpTo("steered.json") +
                                   "key Down\nwait 2\n" + DumpTo("merged.json") + ShotTo("merged.png") + "quit\n"));
  const FallingBoardView start = ReadFallingBoard(Dumped("start.json"));
  ASSERT_EQ(start.width, kW);
  ASSERT_EQ(start.height, kH);
  EXPECT_EQ(start.Field(), seeded) << "the seeded board is the one shown";
  EXPECT_EQ(start.next, 8);
  EXPECT_EQ(ReadFallingBoard(Dumped("steered.json")).Field(),
            Field({{{0, 0}, 4}, {{1, 0}, 16}, {{3, 0}, 64}, {{4, 0}, 128}, {{0, 6}, 4}}));

  const SceneDump merged = Dumped("merged.json");
  const FallingBoardView board = ReadFallingBoard(merged);
  const auto record = GameRecord(kId);
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  // The next brick came in at the spawn cell with the previewed 8 and has
  // been falling since: wherever it is now, the record says the same.
  const int cx = record["currentBrick"]["x"], cy = record["currentBrick"]["y"];
  EXPECT_EQ(cx, 2);
  std::vector<int> rest = board.Field();
  EXPECT_EQ(rest[static_cast<std::size_t>(cx * kH + cy)], 8);
  rest[static_cast<std::size_t>(cx * kH + cy)] = 0;
  EXPECT_EQ(rest, Field({{{0, 0}, 8}, {{1, 0}, 16}, {{3, 0}, 64}, {{4, 0}, 128}}));
  EXPECT_EQ(record["field"], nlohmann::json(board.Field()));
  EXPECT_EQ(merged.TextOf("ScoreCounter", "Screen/"), "18");
  EXPECT_EQ(merged.TextOf("TopScoreCounter", "Screen/"), "50");
  EXPECT_EQ(record["score"], 18);
  EXPECT_EQ(record["nextBrick"], board.next);
  ASSERT_NE(board.ghost, nullptr) << "the ghost shows where the new brick would land";

  const Picture shot = Shot("merged.png");
  KeepArtifact(Work("merged.png"));
  ExpectBricksDrawn(merged, board, shot);
}

TEST_F(FallingBricksE2eTest, ARestartResumesTheSameBrickInTheSameCellWithTheSamePreview) {
  // A fresh game, left to fall for two rows and steered once; the sideways
  // step is saved with the fall step after it.
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 2.1\nkey Right\nwait 1\n" + DumpTo("before.json") + "quit\n"));
  const FallingBoardView before = ReadFallingBoard(Dumped("before.json"));
  const auto record = GameRecord(kId);
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  EXPECT_EQ(record["currentBrick"], Cell(3, 3)) << "three rows down from (2, 6), one column right";
  EXPECT_EQ(record["field"], nlohmann::json(before.Field()));
  EXPECT_EQ(record["nextBrick"], before.next);
  EXPECT_EQ(Progress()["currentGameId"], kId);

  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.2\n" + DumpTo("after.json") + ShotTo("after.png") + "quit\n"));
  const SceneDump after = Dumped("after.json");
  const FallingBoardView resumed = ReadFallingBoard(after);
  EXPECT_EQ(resumed.Field(), before.Field()) << "the same bricks, the falling one in the same cell";
  EXPECT_EQ(resumed.next, before.next) << "the same preview";
  EXPECT_EQ(GameRecord(kId)["currentBrick"], Cell(3, 3));
  ExpectBricksDrawn(after, resumed, Shot("after.png"));
}

}  // namespace
}  // namespace e2e
