// The tap-merge game played through the real binary: a tap on a seeded
// board, what the window then shows, what the saves hold for the next start,
// and the end of a game.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

// The carousel opens on its second game; --game opens this one.
class TapMergeTest : public GameE2eTest {
 protected:
  void PlayGame(const std::string& script) { Play(script, {"--game", "TapMerge"}); }
};

constexpr int kSide = 5;
constexpr const char* kGame = "TapMerge";

// A full 5 x 5 board in the saved encoding.
std::vector<int> Field(const std::function<int(int, int)>& number) {
  std::map<std::pair<int, int>, int> numbers;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y) numbers[{x, y}] = number(x, y);
  return SquareField(numbers, kSide, kSide);
}

// 6 to 10, no two neighbours equal.
int Pattern(int x, int y) { return 6 + (x + 2 * y) % 5; }

std::vector<std::tuple<int, int, int>> Numbers(const BoardView& board) {
  std::vector<std::tuple<int, int, int>> numbers;
  for (const auto& b : board.bricks) numbers.emplace_back(b.x, b.y, b.number);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

TEST_F(TapMergeTest, ATapMergesTheSeededGroupTheSavesAgreeWithTheScreenAndARestartShowsTheSameBoard) {
  // Three 2s along the bottom row, tapped at the left end; a pair of 20s at
  // the right keeps the game going whatever the new bricks bring.
  const auto seededNumber = [](int x, int y) {
    if (y == 0 && x < 3) return 2;
    if (x == 4 && y >= 3) return 20;
    return Pattern(x, y);
  };
  const std::vector<int> field = Field(seededNumber);
  ImportSaves({{"UserProgress", R"({"currentGameId":"TapMerge"})"},
               {kGame, nlohmann::json{{"score", 10}, {"topScore", 11}, {"field", field}}.dump()}});
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const BoardView seeded = ReadBoard(probe, kGame);
  ASSERT_EQ(seeded.width, kSide);
  ASSERT_EQ(seeded.height, kSide);
  ASSERT_EQ(seeded.Field(), field) << "the seeded board is not the one shown";
  EXPECT_EQ(probe.TextOf("ScoreCounter", "Screen/"), "10");

  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + ClickCell(probe, seeded, 0, 0) + "wait 2\n" + DumpTo("merged.json") +
                               ShotTo("merged.png") + "quit\n"));
  const SceneDump merged = Dumped("merged.json");
  const BoardView board = ReadBoard(merged, kGame);
  ASSERT_EQ(board.bricks.size(), 25u) << "the board is full again";
  EXPECT_EQ(board.BrickAt(0, 0)->number, 3) << "three 2s make a 3 in the tapped cell";
  // Columns 1 and 2 lost their bottom brick: the rest fell one row, and a new
  // small number dropped into the top.
  for (int x = 1; x <= 2; ++x) {
    for (int y = 0; y < kSide - 1; ++y) EXPECT_EQ(board.BrickAt(x, y)->number, seededNumber(x, y + 1)) << x << "," << y;
    const int fresh = board.BrickAt(x, kSide - 1)->number;
    EXPECT_TRUE(fresh >= 1 && fresh <= 5) << "new number " << fresh;
  }
  for (int x : {0, 3, 4})
    for (int y = x == 0 ? 1 : 0; y < kSide; ++y) EXPECT_EQ(board.BrickAt(x, y)->number, seededNumber(x, y));
  EXPECT_EQ(merged.TextOf("ScoreCounter", "Screen/"), "13");
  EXPECT_EQ(merged.TextOf("TopScoreCounter", "Screen/"), "13");
  const Picture shot = Shot("merged.png");
  KeepArtifact(Work("merged.png"));
  ExpectBoardDrawn(board, shot);

  const auto record = GameRecord(kGame);
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  EXPECT_EQ(record["field"], nlohmann::json(board.Field())) << "the saves hold another board than the screen";
  EXPECT_EQ(record["score"], 13);
  EXPECT_EQ(record["topScore"], 13);

  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + DumpTo("again.json") + "quit\n"));
  const SceneDump again = Dumped("again.json");
  const BoardView restored = ReadBoard(again, kGame);
  EXPECT_EQ(Numbers(restored), Numbers(board));
  for (const auto& b : board.bricks) {
    const auto* back = restored.BrickAt(b.x, b.y);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->rect.Near(b.rect)) << "brick " << b.number << " moved on the screen";
    EXPECT_EQ(back->colour, b.colour);
  }
  EXPECT_EQ(again.TextOf("ScoreCounter", "Screen/"), "13");
  EXPECT_EQ(Progress()["currentGameId"], kGame);
}

TEST_F(TapMergeTest, ABoardWithoutEqualNeighboursEndsInTheGameOverViewWithTheFieldEmptiedAndTheBestKept) {
  ImportSaves({{"UserProgress", R"({"currentGameId":"TapMerge"})"},
               {kGame, nlohmann::json{{"score", 40}, {"topScore", 90}, {"field", Field(Pattern)}}.dump()}});
  // A board with no move left ends as soon as it is shown: the finished board
  // and the game-over card first, the interstitial after them.
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + DumpTo("probe.json") + "wait 3\n" + DumpTo("over.json") +
                                   "tap AdClose\nwait 0.6\n" + DumpTo("card.json") + ShotTo("over.png") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  EXPECT_EQ(ReadBoard(probe, kGame).Field(), Field(Pattern)) << "the finished board stays on the screen";
  EXPECT_TRUE(probe.Has("Overlays/GameOver"));
  EXPECT_FALSE(probe.Has("AdOverlay")) << "the interstitial covers the end too soon";
  const SceneDump over = Dumped("over.json");
  EXPECT_TRUE(over.Has("AdOverlay")) << "no interstitial at the game over";
  EXPECT_EQ(ReadBoard(over, kGame).Field(), Field(Pattern));

  const SceneDump card = Dumped("card.json");
  ASSERT_TRUE(card.Has("Overlays/GameOver"));
  EXPECT_EQ(card.TextOf("ScoreCounter", "Overlays/GameOver/"), "40");
  const Picture shot = Shot("over.png");
  KeepArtifact(Work("over.png"));
  for (const char* part : {"Overlays/GameOver", "GameOver/NewGame"}) ExpectDrawnAsDumped(card, part, shot);

  const auto record = GameRecord(kGame);
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  EXPECT_EQ(record["field"], nlohmann::json::array()) << "a finished board is not kept";
  EXPECT_EQ(record["score"], 40);
  EXPECT_EQ(record["topScore"], 90);

  // The next start deals a fresh board and keeps the best.
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + DumpTo("fresh.json") + "quit\n"));
  const SceneDump fresh = Dumped("fresh.json");
  EXPECT_FALSE(fresh.Has("Overlays/GameOver"));
  const BoardView dealt = ReadBoard(fresh, kGame);
  ASSERT_EQ(dealt.bricks.size(), 25u);
  for (const auto& b : dealt.bricks) EXPECT_TRUE(b.number >= 1 && b.number <= 3) << "not a fresh board";
  EXPECT_EQ(fresh.TextOf("ScoreCounter", "Screen/"), "0");
  EXPECT_EQ(fresh.TextOf("TopScoreCounter", "Screen/"), "90");
}

TEST_F(TapMergeTest, NewBricksAboveTheBoardAreNotDrawnUntilTheyEnterIt) {
  // A column of five 1s tapped at its foot: four new bricks start four rows
  // above their cells, high over the board, and drop in together.
  const auto number = [](int x, int y) { return x == 0 ? 1 : (x == 4 && y >= 3 ? 20 : Pattern(x, y)); };
  ImportSaves({{"UserProgress", R"({"currentGameId":"TapMerge"})"},
               {kGame, nlohmann::json{{"score", 0}, {"topScore", 0}, {"field", Field(number)}}.dump()}});
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + DumpTo("probe.json") + ShotTo("before.png") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const BoardView seeded = ReadBoard(probe, kGame);
  ASSERT_EQ(seeded.Field(), Field(number));
  // The gathering takes four steps and the pop a quarter second; then the
  // drop begins.
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + ClickCell(probe, seeded, 0, 0) + "wait 0.62\n" +
                                   DumpTo("dropping.json") + ShotTo("dropping.png") + "quit\n"));
  const SceneDump dropping = Dumped("dropping.json");
  const Box board = RectOf(*dropping.Find(std::string(kGame) + "/Board"));
  const Picture before = Shot("before.png");
  const Picture shot = Shot("dropping.png");
  KeepArtifact(Work("dropping.png"));
  int above = 0;
  for (const auto* brick : dropping.WithComponent("NumberedBrick", std::string(kGame) + "/Board/")) {
    const Box r = RectOf(*brick);
    if (r.y + r.h > board.y) continue;  // not wholly above the board
    ++above;
    const int x = static_cast<int>(r.CentreX()), y = static_cast<int>(r.CentreY());
    ASSERT_TRUE(x >= 0 && x < shot.width && y >= 0 && y < shot.height);
    EXPECT_TRUE(ColoursNear(shot.At(x, y), before.At(x, y), 6))
        << "a brick above the board is drawn at (" << x << ", " << y << "): " << ColourText(shot.At(x, y))
        << " over " << ColourText(before.At(x, y));
  }
  ASSERT_GE(above, 1) << "no brick was above the board at the moment of the shot";
}

TEST_F(TapMergeTest, AKilledProgramComesBackWithTheBoardOfItsLastTap) {
  // With a window the game goes on after its script, until it is killed.
  if (display_.empty()) GTEST_SKIP() << "no private X server: a script's end would end the program";
  const auto number = [](int x, int y) { return y == 0 && x < 3 ? 2 : (x == 4 && y >= 3 ? 20 : Pattern(x, y)); };
  ImportSaves({{"UserProgress", R"({"currentGameId":"TapMerge"})"},
               {kGame, nlohmann::json{{"score", 10}, {"topScore", 10}, {"field", Field(number)}}.dump()}});
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + DumpTo("probe.json") + "quit\n"));
  const SceneDump probe = Dumped("probe.json");
  const BoardView seeded = ReadBoard(probe, kGame);
  ASSERT_EQ(seeded.Field(), Field(number));

  WriteText(Work("tap.txt"), "wait 0.5\n" + ClickCell(probe, seeded, 0, 0) + "wait 1.5\n");
  const RunResult killed = RunGame({"--script", Work("tap.txt").string(), "--seed", "7", "--game", kGame}, "",
                                   {{"NUMBRICKS_AD_SETTINGS", Work("ads.json").string()}}, std::chrono::seconds(4));
  ASSERT_TRUE(killed.timedOut) << Describe(killed);
  const auto record = GameRecord(kGame);
  ASSERT_TRUE(record.is_object()) << ExportSaves();
  const std::vector<int> saved = record["field"].get<std::vector<int>>();
  ASSERT_EQ(saved.size(), 25u);
  EXPECT_EQ(saved[0], 3) << "the tap before the kill is not in the saves";
  EXPECT_EQ(record["score"], 13);

  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\n" + DumpTo("back.json") + "quit\n"));
  const SceneDump back = Dumped("back.json");
  EXPECT_EQ(ReadBoard(back, kGame).Field(), saved);
  EXPECT_EQ(back.TextOf("ScoreCounter", "Screen/"), "13");
}

TEST_F(TapMergeTest, ANewGameFromTheCardOrTheRestartDialogStaysInTheTapMergeGame) {
  ImportSaves({{"UserProgress", R"({"currentGameId":"TapMerge"})"},
               {kGame, nlohmann::json{{"score", 40}, {"topScore", 90}, {"field", Field(Pattern)}}.dump()}});
  // The seeded board has no move left, so the game ends as soon as it is shown.
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 3.5\ntap AdClose\nwait 0.6\ntap NewGame\nwait 1\n" +
                                   DumpTo("card.json") + "tap Restart\nwait 0.4\ntap Confirm\nwait 1\n" +
                                   DumpTo("dialog.json") + "quit\n"));
  for (const char* way : {"card.json", "dialog.json"}) {
    SCOPED_TRACE(way);
    const SceneDump fresh = Dumped(way);
    EXPECT_EQ(ShownGame(fresh), kGame);
    EXPECT_FALSE(fresh.Has("Overlays/GameOver"));
    EXPECT_EQ(ReadBoard(fresh, kGame).bricks.size(), 25u);
    EXPECT_EQ(fresh.TextOf("ScoreCounter", "Screen/"), "0");
    EXPECT_EQ(fresh.TextOf("TopScoreCounter", "Screen/"), "90");
  }
  EXPECT_EQ(Progress()["currentGameId"], kGame);
}

}  // namespace
}  // namespace e2e
