// Playing with keys only, through the real binary: no click, no tap. One run
// plays a tap-merge tap, then a whole lines move, then a block placement,
// switching games with Page Up, and the saves are read back once at the end.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

using KeysOnlyTest = GameE2eTest;

std::string Keys(const std::vector<std::string>& names) {
  std::string script;
  for (const auto& name : names) script += "key " + name + "\n";
  return script;
}

std::vector<std::string> Times(const std::string& name, int n) { return std::vector<std::string>(static_cast<std::size_t>(n), name); }

// Tap-merge, 5 x 5: three 2s at the right of the bottom row, 6 to 10
// elsewhere with no two equal neighbours, and a pair of 20s that keeps the
// game going whatever drops in.
constexpr int kTapSide = 5;
int TapNumber(int x, int y) {
  if (y == 0 && x >= 2) return 2;
  if (x == 0 && y >= 3) return 20;
  return 6 + (x + 2 * y) % 5;
}

// Blocks, 10 x 10: row 0 full but for (4, 0), three bricks elsewhere, a
// single brick in the first slot.
constexpr int kBlocksSide = 10;
std::vector<int> BlocksField(bool rowFull) {
  std::vector<int> field(kBlocksSide * kBlocksSide, 0);
  for (int x = 0; x < kBlocksSide; ++x)
    if (x != 4 && rowFull) field[static_cast<std::size_t>(x * kBlocksSide)] = 1;
  for (auto [x, y] : {std::pair{2, 5}, {7, 8}, {9, 3}}) field[static_cast<std::size_t>(x * kBlocksSide + y)] = 1;
  return field;
}

std::vector<int> Occupied(const BoardView& board, int side) {
  std::vector<int> cells(static_cast<std::size_t>(side * side), 0);
  for (const auto& b : board.bricks) cells[static_cast<std::size_t>(b.x * side + b.y)] = 1;
  return cells;
}

TEST_F(KeysOnlyTest, ATapAWholeLinesMoveAndAFigurePlacementPlayedWithKeysAlone) {
  std::map<std::pair<int, int>, int> tapNumbers;
  for (int x = 0; x < kTapSide; ++x)
    for (int y = 0; y < kTapSide; ++y) tapNumbers[{x, y}] = TapNumber(x, y);
  const std::vector<int> tapField = SquareField(tapNumbers, kTapSide, kTapSide);
  // Five numbers that cannot merge; the 8 in the middle is where the cursor starts.
  const std::vector<int> linesField = SquareField({{{4, 4}, 8}, {{8, 8}, 64}, {{0, 0}, 2}, {{8, 0}, 4}, {{0, 8}, 16}});
  const nlohmann::json blocks{{"score", 5},
                              {"topScore", 8},
                              {"field", BlocksField(true)},
                              {"figures", {0, 5, 6}},
                              {"figureRotations", {0, 90, 270}}};
  ImportSaves({{"UserProgress", R"({"currentGameId":"TapMerge"})"},
               {"TapMerge", nlohmann::json{{"score", 10}, {"topScore", 11}, {"field", tapField}}.dump()},
               {"Lines", nlohmann::json{{"score", 3}, {"topScore", 9}, {"field", linesField}}.dump()},
               {"Blocks", blocks.dump()}});

  // Every board cursor starts in the middle and shows itself on the first key.
  const std::string script =
      "wait 0.5\n" +
      // Tap-merge: from (2, 2) down to the 2 at (2, 0), and tap it.
      Keys({"Down", "Down", "Down", "Return"}) + "wait 2\n" + DumpTo("tap.json") +
      // Lines: select the 8 under the cursor, go three cells left, move it there.
      Keys({"PageUp"}) + "wait 0.5\n" + DumpTo("lines_before.json") + Keys({"Return", "Return", "Left", "Left", "Left", "Space"}) +
      "wait 2\n" + DumpTo("lines.json") +
      // Blocks, past the hexagonal board: the single brick, first onto a
      // brick (refused), then into the gap of row 0; then the square taken
      // and put back with Escape, which must not pause.
      Keys({"PageUp", "PageUp"}) + "wait 0.5\n" + Keys({"1", "Left", "Left", "Up", "Return"}) + "wait 0.3\n" +
      DumpTo("refused.json") + Keys({"Right", "Right"}) + Keys(Times("Down", 5)) + Keys({"Return"}) + "wait 0.6\n" +
      DumpTo("placed.json") + Keys({"2", "Escape"}) + "wait 0.4\n" + DumpTo("put_back.json") + ShotTo("put_back.png") +
      "quit\n";
  ASSERT_NO_FATAL_FAILURE(Play(script, {"--game", "TapMerge"}));

  // The tap: the three 2s became a 3 where the cursor stood; the columns
  // that lost a brick fell by one and took a new small number on top.
  const BoardView tap = ReadBoard(Dumped("tap.json"), "TapMerge");
  ASSERT_EQ(tap.bricks.size(), 25u) << "the board is full again";
  ASSERT_NE(tap.BrickAt(2, 0), nullptr);
  EXPECT_EQ(tap.BrickAt(2, 0)->number, 3);
  for (int x = 3; x <= 4; ++x)
    for (int y = 0; y < kTapSide - 1; ++y) EXPECT_EQ(tap.BrickAt(x, y)->number, TapNumber(x, y + 1)) << x << "," << y;
  EXPECT_EQ(Dumped("tap.json").TextOf("ScoreCounter", "Screen/"), "13");

  // The lines move: the 8 travelled to (1, 4) and three new bricks came.
  EXPECT_EQ(ReadBoard(Dumped("lines_before.json")).Field(), linesField) << "the seeded board is not the one shown";
  const BoardView lines = ReadBoard(Dumped("lines.json"));
  ASSERT_NE(lines.BrickAt(1, 4), nullptr) << "no brick arrived where the cursor moved it";
  EXPECT_EQ(lines.BrickAt(1, 4)->number, 8);
  EXPECT_EQ(lines.BrickAt(4, 4), nullptr);
  EXPECT_EQ(lines.bricks.size(), 8u) << "a move without a merge deals three bricks";
  EXPECT_EQ(Dumped("lines.json").TextOf("ScoreCounter", "Screen/"), "3");

  // The blocks placement: refused over the brick at (2, 5), then landed in
  // the gap, and the full row cleared: 5, one brick placed, ten cleared.
  EXPECT_EQ(Occupied(ReadBoard(Dumped("refused.json"), "Blocks"), kBlocksSide), BlocksField(true))
      << "a refused placement changes nothing";
  EXPECT_EQ(Dumped("refused.json").TextOf("ScoreCounter", "Screen/"), "5");
  const SceneDump placed = Dumped("placed.json");
  EXPECT_EQ(Occupied(ReadBoard(placed, "Blocks"), kBlocksSide), BlocksField(false));
  EXPECT_EQ(placed.TextOf("ScoreCounter", "Screen/"), "16");
  const SceneDump putBack = Dumped("put_back.json");
  EXPECT_FALSE(putBack.Has("PauseMenu/Paused")) << "Escape put the figure back and paused as well";
  const nlohmann::json* slot = putBack.Find("Blocks/Slot1");
  const nlohmann::json* before = placed.Find("Blocks/Slot1");
  ASSERT_TRUE(slot && before);
  EXPECT_TRUE(RectOf(*slot).Near(RectOf(*before))) << "the square is back at rest in its slot";
  KeepArtifact(Work("put_back.png"));

  // The saves hold what the screens showed, each move saved.
  const nlohmann::json saves = ExportSaves();
  ASSERT_TRUE(saves.is_object());
  const auto record = [&](const char* id) { return nlohmann::json::parse(saves.value(id, std::string("null"))); };
  EXPECT_EQ(record("TapMerge")["field"], nlohmann::json(tap.Field()));
  EXPECT_EQ(record("TapMerge")["score"], 13);
  EXPECT_EQ(record("Lines")["field"], nlohmann::json(lines.Field()));
  const nlohmann::json blocksSaved = record("Blocks");
  EXPECT_EQ(blocksSaved["field"], nlohmann::json(BlocksField(false)));
  EXPECT_EQ(blocksSaved["score"], 16);
  EXPECT_EQ(blocksSaved["figures"], nlohmann::json({-1, 5, 6}));
}

// The restart's confirmation with the keys alone: it opens on Cancel with
// the ring drawn round it, a Return at once keeps the board, and Tab then
// Return starts a new game.
TEST_F(KeysOnlyTest, TheRestartConfirmationStartsOnCancelAndTabThenReturnRestarts) {
  const std::vector<int> field = SquareField({{{4, 4}, 8}, {{8, 8}, 64}, {{0, 0}, 2}, {{8, 0}, 4}, {{0, 8}, 16}});
  ImportSaves({{"UserProgress", R"({"currentGameId":"Lines"})"},
               {"Lines", nlohmann::json{{"score", 30}, {"topScore", 90}, {"field", field}}.dump()}});
  const std::string script = "wait 0.5\n" + Keys({"R"}) + "wait 0.4\n" + DumpTo("cancel.json") + ShotTo("cancel.png") +
                             Keys({"Return"}) + "wait 0.4\n" + DumpTo("kept.json") + Keys({"R"}) + "wait 0.4\n" +
                             Keys({"Tab"}) + "wait 0.2\n" + DumpTo("confirm.json") + Keys({"Return"}) + "wait 1\n" +
                             DumpTo("fresh.json") + "quit\n";
  ASSERT_NO_FATAL_FAILURE(Play(script));

  const nlohmann::json dumped = LoadJson(Work("cancel.json"));
  EXPECT_EQ(dumped["focus"]["path"], "Overlays/RestartConfirm/Dialog/Card/Cancel") << dumped["focus"].dump();
  EXPECT_EQ(dumped["focus"]["ring"], true);
  // The ring stands round the button, drawn in its colour on its left edge.
  const SceneDump cancel = Dumped("cancel.json");
  const nlohmann::json* button = cancel.Find("RestartConfirm/Dialog/Card/Cancel");
  const nlohmann::json* ring = cancel.Find("Card/Cancel/FocusRing");
  ASSERT_TRUE(button && ring);
  const Box face = RectOf(*button), round = RectOf(*ring);
  EXPECT_LT(round.x, face.x);
  EXPECT_GT(round.x + round.w, face.x + face.w);
  EXPECT_LT(round.y, face.y);
  EXPECT_GT(round.y + round.h, face.y + face.h);
  const Picture shot = Shot("cancel.png");
  KeepArtifact(Work("cancel.png"));
  EXPECT_TRUE(ColoursNear(shot.At(static_cast<int>(round.x + 1.5), static_cast<int>(round.CentreY())), ColourOf(*ring), 24))
      << ColourText(shot.At(static_cast<int>(round.x + 1.5), static_cast<int>(round.CentreY()))) << " where the ring is "
      << ColourText(ColourOf(*ring));

  const SceneDump kept = Dumped("kept.json");
  EXPECT_FALSE(kept.Has("RestartConfirm/Dialog")) << "Return at once closes the confirmation";
  EXPECT_EQ(ReadBoard(kept).Field(), field) << "and keeps the board";
  EXPECT_EQ(LoadJson(Work("confirm.json"))["focus"]["path"], "Overlays/RestartConfirm/Dialog/Card/Confirm");
  const SceneDump fresh = Dumped("fresh.json");
  EXPECT_EQ(fresh.TextOf("ScoreCounter", "Screen/"), "0") << "a new game";
  EXPECT_EQ(ReadBoard(fresh).bricks.size(), 5u);
}

}  // namespace
}  // namespace e2e
