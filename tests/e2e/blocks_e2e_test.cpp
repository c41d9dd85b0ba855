// The block-placement game played through the real binary: a figure dragged
// from its slot onto the board, what the window then shows, what the saves
// hold, and what comes back after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

using BlocksTest = GameE2eTest;

constexpr int kW = 10, kH = 10;
constexpr const char* kGame = "Blocks";

// A script point (canvas units of the portrait reference, origin top left)
// for a window pixel of the dump.
struct ScriptPoint {
  long x = 0, y = 0;
  std::string Text() const { return std::to_string(x) + " " + std::to_string(y); }
};

ScriptPoint ToScript(const SceneDump& dump, double px, double py) {
  // ClickOn knows how the canvas is fitted into the window.
  std::istringstream click(dump.ClickOn(nlohmann::json{{"rect", {px - 0.5, py - 0.5, 1.0, 1.0}}}));
  std::string word;
  ScriptPoint point;
  click >> word >> point.x >> point.y;
  return point;
}

// Cells of the board that hold a brick, as the game saves them: x·H + y.
std::vector<int> Occupied(const BoardView& board) {
  std::vector<int> cells(kW * kH, 0);
  for (const auto& b : board.bricks) cells[static_cast<std::size_t>(b.x * kH + b.y)] = 1;
  return cells;
}

// The centres of the bricks each slot shows, slot by slot.
std::vector<std::vector<std::pair<double, double>>> SlotBricks(const SceneDump& dump) {
  std::vector<std::vector<std::pair<double, double>>> slots(3);
  for (int i = 0; i < 3; ++i) {
    const std::string prefix = std::string(kGame) + "/Slot" + std::to_string(i) + "/";
    for (const auto* brick : dump.WithComponent("NumberedBrick", prefix))
      slots[static_cast<std::size_t>(i)].emplace_back(std::round(RectOf(*brick).CentreX()), std::round(RectOf(*brick).CentreY()));
    std::sort(slots[static_cast<std::size_t>(i)].begin(), slots[static_cast<std::size_t>(i)].end());
  }
  return slots;
}

TEST_F(BlocksTest, ADraggedFigureLandsAFullRowClearsAndARestartBringsEverythingBack) {
  // Row 0 full but for (4, 0); a single brick waits in the first slot.
  std::vector<int> field(kW * kH, 0);
  for (int x = 0; x < kW; ++x)
    if (x != 4) field[static_cast<std::size_t>(x * kH)] = 1;
  for (auto [x, y] : {std::pair{2, 5}, {7, 8}, {9, 3}}) field[static_cast<std::size_t>(x * kH + y)] = 1;
  const nlohmann::json seeded{{"score", 5},
                              {"topScore", 8},
                              {"field", field},
                              {"figures", {0, 5, 6}},
                              {"figureRotations", {0, 90, 270}}};
  ImportSaves({{"UserProgress", R"({"currentGameId":"Blocks"})"}, {kGame, seeded.dump()}});
  const std::vector<std::string> args{"--game", kGame};

  // A first run tells where things are.
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("probe.json") + "quit\n", args));
  const SceneDump probe = Dumped("probe.json");
  const BoardView start = ReadBoard(probe, kGame);
  ASSERT_EQ(start.width, kW);
  ASSERT_EQ(start.height, kH);
  ASSERT_EQ(Occupied(start), field) << "the seeded board is not the one shown";
  EXPECT_EQ(probe.TextOf("ScoreCounter", "Screen/"), "5");
  ASSERT_EQ(SlotBricks(probe)[0].size(), 1u);
  const Box slot = RectOf(*probe.Find(std::string(kGame) + "/Slot0"));
  const ScriptPoint press = ToScript(probe, slot.CentreX(), slot.CentreY());
  const BoardView::Cell* gap = start.CellAt(4, 0);
  ASSERT_NE(gap, nullptr);
  // A second one how high a held figure floats over the pointer; it quits
  // while still holding, which saves nothing.
  const ScriptPoint gapPoint = ToScript(probe, gap->rect.CentreX(), gap->rect.CentreY());
  const ScriptPoint over{gapPoint.x + 100, gapPoint.y + 300};
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\ndown " + press.Text() + "\nmove " + over.Text() + "\nwait 0.3\n" +
                                   DumpTo("held.json") + "quit\n",
                               args));
  const auto heldBricks = SlotBricks(Dumped("held.json"))[0];
  ASSERT_EQ(heldBricks.size(), 1u);
  const ScriptPoint floating = ToScript(probe, heldBricks[0].first, heldBricks[0].second);
  EXPECT_EQ(floating.x, over.x) << "a held figure keeps the pointer's x";
  EXPECT_LT(floating.y, over.y - 60) << "a held figure floats above the pointer";
  EXPECT_EQ(GameRecord(kGame), seeded);

  // The real move: pressed in the slot, dragged so the brick floats over the gap.
  const ScriptPoint target{gapPoint.x - (floating.x - over.x), gapPoint.y - (floating.y - over.y)};
  // The shot waits until the points and the coin of the clear have flown off the board.
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\ndrag " + press.Text() + " " + target.Text() + " 0.4\nwait 1.6\n" +
                                   DumpTo("after.json") + ShotTo("after.png") + "quit\n",
                               args));
  const SceneDump after = Dumped("after.json");
  const BoardView played = ReadBoard(after, kGame);
  std::vector<int> expected(kW * kH, 0);
  for (auto [x, y] : {std::pair{2, 5}, {7, 8}, {9, 3}}) expected[static_cast<std::size_t>(x * kH + y)] = 1;
  EXPECT_EQ(Occupied(played), expected) << "the brick filled row 0, and the row cleared";
  EXPECT_EQ(after.TextOf("ScoreCounter", "Screen/"), "16") << "5, one brick placed, ten cleared";
  EXPECT_EQ(after.TextOf("TopScoreCounter", "Screen/"), "16");
  const auto slots = SlotBricks(after);
  EXPECT_TRUE(slots[0].empty());
  EXPECT_EQ(slots[1].size(), 4u);
  EXPECT_EQ(slots[2].size(), 4u);
  const Picture shot = Shot("after.png");
  KeepArtifact(Work("after.png"));
  ExpectBoardDrawn(played, shot);

  // The record says what the screen shows.
  const auto record = GameRecord(kGame);
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  EXPECT_EQ(record["field"], nlohmann::json(Occupied(played)));
  EXPECT_EQ(record["score"], 16);
  EXPECT_EQ(record["topScore"], 16);
  EXPECT_EQ(record["figures"], nlohmann::json({-1, 5, 6}));
  EXPECT_EQ(record["figureRotations"], nlohmann::json({0, 90, 270}));

  // A restart shows the same board, the same figures in the same turns.
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("again.json") + "quit\n", args));
  const SceneDump again = Dumped("again.json");
  EXPECT_EQ(Occupied(ReadBoard(again, kGame)), Occupied(played));
  EXPECT_EQ(SlotBricks(again), slots);
  EXPECT_EQ(again.TextOf("ScoreCounter", "Screen/"), "16");
  EXPECT_EQ(GameRecord(kGame), record) << "starting saves nothing";
}

}  // namespace
}  // namespace e2e
