// The scores view through the real binary: a game that ends takes its place
// among the best, the game-over card's button shows it marked, and the next
// start lists it from the saves.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

// Seeds saves whose board has no move left, so the game ends without a tap, then scripts two runs
// and checks the scene dumps they leave. The saves have to be imported before the first run, and
// each dump is read only after the run that writes it. The second run imports nothing, so what it
// lists can only come from the saves the first run left.
constexpr const char* kGame = "TapMerge";
constexpr const char* kSheet = "Overlays/ScoresPanel/Sheet";

class ScoresViewTest : public GameE2eTest {
 protected:
  void PlayGame(const std::string& script) { Play(script, {"--game", kGame}); }
};

// A full 5 x 5 board with no two equal neighbours: no move is left.
std::vector<int> FinishedBoard() {
  // A step in x shifts the remainder by 1 and a step in y by 2, never by a multiple of 5, so
  // neighbours always differ: (0, 0) holds 6, (1, 0) 7 and (0, 1) 8. The numbers run from 6 to 10,
  // and the test expects that 10 as the largest.
  std::map<std::pair<int, int>, int> numbers;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) numbers[{x, y}] = 6 + (x + 2 * y) % 5;
  return SquareField(numbers, 5, 5);
}

// Rows count from 1, the best score. A missing cell gives a marker text rather than a null
// pointer, so a comparison fails with a readable message.
std::string Cell(const SceneDump& dump, int row, const char* cell) {
  const auto* object = dump.Find(std::string(kSheet) + "/Card/Row" + std::to_string(row) + "/" + cell);
  return object ? object->value("text", "") : "<not shown>";
}

TEST_F(ScoresViewTest, TheGameOverCardOpensTheScoresWithTheGameJustFinishedMarkedAndTheNextStartListsIt) {
  // The seeded game ends at 40, between these two scores, so it must take rank 2 and push 12 down
  // to row 3.
  const nlohmann::json kept = {
      {"best", {{{"score", 90}, {"date", "2026-12-30"}, {"largest", 11}}, {{"score", 12}, {"date", "2026-12-31"}, {"largest", 7}}}},
      {"played", 2},
      {"moves", 35}};
  ImportSaves({{"UserProgress", R"({"currentGameId":"TapMerge"})"},
               {kGame, nlohmann::json{{"score", 40}, {"topScore", 90}, {"field", FinishedBoard()}}.dump()},
               {std::string("Scores.") + kGame, kept.dump()}});
  // The board ends as it is shown; the interstitial of the end is closed first.
  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 3\ntap AdClose\nwait 0.6\ntap GameOver/Scores\nwait 0.5\n" +
                                   DumpTo("scores.json") + ShotTo("scores.png") + "key Escape\nwait 0.3\n" +
                                   DumpTo("closed.json") + "quit\n"));
  const SceneDump scores = Dumped("scores.json");
  const auto* view = scores.Find("Overlays/ScoresPanel");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(HasComponent(*view, "ScoresPanel"));
  ASSERT_TRUE(scores.Has(kSheet)) << "the card's button opens the scores";
  EXPECT_EQ(scores.Find(std::string(kSheet) + "/Card/Game")->value("text", ""), "Tap Merge");
  EXPECT_EQ(Cell(scores, 1, "Score"), "90");
  EXPECT_EQ(Cell(scores, 2, "Rank"), "2");
  EXPECT_EQ(Cell(scores, 2, "Score"), "40");
  EXPECT_EQ(Cell(scores, 2, "Largest"), "10") << "the largest number of the finished board";
  // Only the shape of the date is checked, as the day depends on when the test runs.
  EXPECT_TRUE(std::regex_match(Cell(scores, 2, "Date"), std::regex(R"(\d{4}-\d{2}-\d{2})"))) << Cell(scores, 2, "Date");
  EXPECT_EQ(Cell(scores, 3, "Score"), "12");
  EXPECT_TRUE(scores.Has("Row2/Marked")) << "the game just finished is marked";
  EXPECT_FALSE(scores.Has("Row1/Marked"));
  // The finished game raises 2 played to 3; the moves stay at 35 because the board ended without
  // one.
  EXPECT_EQ(scores.Find(std::string(kSheet) + "/Card/Totals")->value("text", ""), "3 games played, 35 moves");
  const Picture shot = Shot("scores.png");
  KeepArtifact(Work("scores.png"));
  for (const char* part : {"ScoresPanel/Sheet/Card", "ScoresPanel/Sheet/Card/Close"})
    ExpectDrawnAsDumped(scores, part, shot);
  const SceneDump closed = Dumped("closed.json");
  EXPECT_FALSE(closed.Has(kSheet)) << "Escape closes the scores";
  // Escape must take away the scores alone and leave the card they were opened from.
  EXPECT_TRUE(closed.Has("Overlays/GameOver"));

  ASSERT_NO_FATAL_FAILURE(PlayGame("wait 0.5\ntap Screen/Scores\nwait 0.5\n" + DumpTo("again.json") + "quit\n"));
  const SceneDump again = Dumped("again.json");
  ASSERT_TRUE(again.Has(kSheet)) << "the HUD's button opens the scores";
  EXPECT_EQ(Cell(again, 2, "Score"), "40") << "kept for the next start";
  EXPECT_FALSE(again.Has("Row2/Marked")) << "nothing is new on the next start";
}

}  // namespace
}  // namespace e2e
