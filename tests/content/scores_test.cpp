// The scores of the main screen's games, played for: a game played to its
// end is kept among the best across a restart of the app and with exported
// saves, the game-over card marks it, a board given up after a move counts
// as played, and a move taken back is not counted.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/save_commands.h"
#include "content/content.h"
#include "content/main_scene.h"
#include "content/scores_panel.h"
#include "games/common/brick_game.h"
#include "progress/game_scores.h"
#include "progress/score_keeper.h"
#include "progress/undo_step.h"
#include "progress/user_progress.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"

namespace numbricks::content {
namespace {

using testing_support::SceneRunner;

constexpr const char* kGame = "Lines";
constexpr const char* kDay = "2027-01-02";
constexpr int kScore = 120;
constexpr Coords kSize{9, 9};

// A lines board one move from its end: every cell full but three, and no two
// neighbours equal (a number's index steps by one across a row and by two up
// a column, modulo five), so neither the move nor the bricks it brings can
// merge. Moving the brick at (1, 0) to (0, 0) leaves three cells, which the
// three announced bricks fill.
int CellNumber(Coords c) { return 2 << ((c.x + 2 * c.y) % 5); }
constexpr int kLargest = 32;
nlohmann::ordered_json NearlyFullBoard() {
  const std::vector<int> field = testing_support::CellsOf(kSize, [](Coords c) {
    const bool empty = c == Coords{0, 0} || c == Coords{8, 8} || c == Coords{0, 8};
    return empty ? 0 : CellNumber(c);
  });
  return {{"score", kScore}, {"topScore", 400}, {"field", field}};
}

// A run of the app on a store, on the main screen, the day fixed.
class AppRun : public SceneRunner {
 public:
  explicit AppRun(engine::PreferencesStore& store) : SceneRunner(store, Pace{1.0f / 60, 15}) {
    runtime.ClassWide<ScoreKeeper>().FixToday(kDay);
    runtime.LoadScene(kMainScene);
    driver.Step(Frame());
  }

  engine::GameObject& Named(const std::string& suffix) {
    engine::GameObject* found = runtime.ActiveScene().FindActive(suffix);
    if (!found) ADD_FAILURE() << "nothing shown is named " << suffix;
    return found ? *found : runtime.ActiveScene().CreateObject("missing");
  }
  BrickGame& Game() { return *dynamic_cast<BrickGame*>(Carousel()->CurrentGame()); }
  ScoresPanel& Panel() { return *testing_support::FindComponent<ScoresPanel>(runtime.ActiveScene()); }
  bool Shown(const std::string& suffix) { return runtime.ActiveScene().FindActive(suffix) != nullptr; }

  void Move(Coords from, Coords to) {
    Game().ActivateCell(from);
    driver.Step(Frame());
    Game().ActivateCell(to);
    // A move has ended once it can be taken back, or it ended the game.
    const auto ended = [&] {
      return Game().IsOver() || runtime.ClassWide<UndoStep>().CanUndo(kGame, UserProgress::Current(runtime));
    };
    ASSERT_TRUE(RunUntil(ended)) << "the move did not end";
  }
  void PlayToTheEnd() {
    ASSERT_NO_FATAL_FAILURE(Move({1, 0}, {0, 0}));
    ASSERT_TRUE(RunUntil([&] { return Game().IsOver() && Shown("Overlays/GameOver"); })) << "the game did not end";
  }
  void OpenFromTheHud() {
    driver.Click(Named("Screen/Scores"));
    driver.Step(Frame());
  }

  // What the open view lists: a line per row shown, "rank score date largest".
  std::vector<std::string> Listed() {
    std::vector<std::string> lines;
    for (int i = 1; i <= static_cast<int>(GameScores::kKept); ++i) {
      const std::string row = "ScoresPanel/Sheet/Card/Row" + std::to_string(i);
      if (!Shown(row)) continue;
      std::string line;
      for (const char* cell : {"Rank", "Score", "Date", "Largest"})
        line += (line.empty() ? "" : " ") + Named(row + "/" + cell).GetComponent<engine::ui::Text>()->text;
      lines.push_back(line);
    }
    return lines;
  }
  std::string Text(const std::string& suffix) { return Named(suffix).GetComponent<engine::ui::Text>()->text; }
};

class ScoresTest : public ::testing::Test {
 protected:
  ScoresTest() { Prepare(prefs); }
  // A returning player's store, on the lines game.
  static void Prepare(engine::MemoryPreferences& store) {
    testing_support::MarkHowTosSeen(store);
    store.SetString(UserProgress::kKey, nlohmann::json{{"currentGameId", kGame}}.dump());
  }
  void SeedNearlyFullBoard() { prefs.SetString(kGame, NearlyFullBoard().dump()); }
  // Four empty cells, so that a move does not end the game.
  static nlohmann::ordered_json BoardWithRoom() {
    auto record = NearlyFullBoard();
    record["field"][8 * kSize.y + 0] = 0;
    return record;
  }

  const std::string kEntry = "1 " + std::to_string(kScore) + " " + kDay + " " + std::to_string(kLargest);
  engine::MemoryPreferences prefs;
};

TEST_F(ScoresTest, AGamePlayedToItsEndIsMarkedOnTheGameOverCardAndKeptAcrossARestartOfTheApp) {
  SeedNearlyFullBoard();
  {
    AppRun run(prefs);
    run.ShowInCarousel(kGame);
    ASSERT_NO_FATAL_FAILURE(run.PlayToTheEnd());
    run.driver.Click(run.Named("Overlays/GameOver/Scores"));
    run.driver.Step(run.Frame());
    ASSERT_TRUE(run.Shown("ScoresPanel/Sheet")) << "the card's button opens the scores";
    EXPECT_EQ(run.Listed(), std::vector<std::string>{kEntry});
    EXPECT_EQ(run.Panel().MarkedRank(), std::optional<std::size_t>(0));
    EXPECT_TRUE(run.Shown("Row1/Marked")) << "the game just finished stands out";
    EXPECT_EQ(run.Text("ScoresPanel/Sheet/Card/Totals"), "1 game played, 1 move");
    run.Press(engine::Key::Escape);
    EXPECT_FALSE(run.Shown("ScoresPanel/Sheet")) << "Escape closes the scores";
    EXPECT_TRUE(run.Shown("Overlays/GameOver")) << "and the game-over card is back";
  }
  AppRun again(prefs);
  again.ShowInCarousel(kGame);
  again.OpenFromTheHud();
  ASSERT_TRUE(again.Shown("ScoresPanel/Sheet")) << "the HUD's button opens the scores";
  EXPECT_EQ(again.Listed(), std::vector<std::string>{kEntry});
  EXPECT_FALSE(again.Panel().MarkedRank()) << "from the HUD nothing is new";
  EXPECT_EQ(again.Text("ScoresPanel/Sheet/Card/Game"), "Lines");
}

TEST_F(ScoresTest, AGameBelowTheTenBestIsMarkedOnALineOfItsOwnUnderThem) {
  SeedNearlyFullBoard();
  nlohmann::json best = nlohmann::json::array();
  for (int i = 0; i < static_cast<int>(GameScores::kKept); ++i)
    best.push_back({{"score", 1000 - i}, {"date", "2026-12-01"}, {"largest", 64}});
  prefs.SetString(GameScores::KeyOf(kGame), nlohmann::json{{"best", best}, {"played", 10}}.dump());
  AppRun run(prefs);
  run.ShowInCarousel(kGame);
  ASSERT_NO_FATAL_FAILURE(run.PlayToTheEnd());
  run.driver.Click(run.Named("Overlays/GameOver/Scores"));
  run.driver.Step(run.Frame());
  const std::vector<std::string> listed = run.Listed();
  ASSERT_EQ(listed.size(), GameScores::kKept);
  EXPECT_EQ(listed.back(), "10 991 2026-12-01 64") << "the ten kept stay as they were";
  EXPECT_FALSE(run.Panel().MarkedRank());
  ASSERT_TRUE(run.Shown("ScoresPanel/Sheet/Card/Latest/Marked")) << "the game just finished is shown all the same";
  EXPECT_EQ(run.Text("Card/Latest/Score"), std::to_string(kScore));
  EXPECT_EQ(run.Text("Card/Latest/Largest"), std::to_string(kLargest));
  EXPECT_EQ(run.Text("ScoresPanel/Sheet/Card/Totals"), "11 games played, 1 move");
}

TEST_F(ScoresTest, ABoardGivenUpAfterAMoveCountsAsPlayedAndOneGivenUpBeforeAnyDoesNot) {
  struct Case {
    const char* what;
    bool move;
    std::vector<std::string> listed;
    const char* totals;
  };
  const Case cases[] = {
      {"restarted before a move", false, {}, "0 games played, 0 moves"},
      {"restarted after a move", true, {"1 " + std::to_string(kScore) + " " + kDay + " " + std::to_string(kLargest)},
       "1 game played, 1 move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::MemoryPreferences store;
    Prepare(store);
    store.SetString(kGame, BoardWithRoom().dump());
    AppRun run(store);
    run.ShowInCarousel(kGame);
    if (c.move) {
      ASSERT_NO_FATAL_FAILURE(run.Move({1, 0}, {0, 0}));
    }
    ASSERT_FALSE(run.Game().IsOver());
    run.driver.Click(run.Named("Controls/Restart"));
    run.driver.Step(run.Frame());
    run.driver.Click(run.Named("RestartConfirm/Dialog/Card/Confirm"));
    run.driver.Step(run.Frame());
    run.driver.Step(run.Frame());
    run.OpenFromTheHud();
    EXPECT_EQ(run.Listed(), c.listed);
    EXPECT_EQ(run.Shown("ScoresPanel/Sheet/Card/Empty"), c.listed.empty()) << "an empty list says so";
    EXPECT_EQ(run.Text("ScoresPanel/Sheet/Card/Totals"), c.totals);
  }
}

TEST_F(ScoresTest, AMoveTakenBackIsNotCounted) {
  prefs.SetString(kGame, BoardWithRoom().dump());
  AppRun run(prefs);
  run.ShowInCarousel(kGame);
  ASSERT_NO_FATAL_FAILURE(run.Move({1, 0}, {0, 0}));
  EXPECT_EQ(UserProgress::Current(run.runtime).Scores(kGame)->Moves(), 1);
  run.driver.Click(run.Named("Controls/Undo"));
  run.driver.Step(run.Frame());
  const auto stored = nlohmann::json::parse(prefs.GetString(GameScores::KeyOf(kGame)));
  EXPECT_EQ(stored["moves"], 0) << "in the store too";
  EXPECT_EQ(stored["movesThisGame"], 0);
}

TEST_F(ScoresTest, TheScoresTravelWithExportedSavesAndAnOlderFileWithoutThemStillImports) {
  SeedNearlyFullBoard();
  {
    AppRun run(prefs);
    run.ShowInCarousel(kGame);
    ASSERT_NO_FATAL_FAILURE(run.PlayToTheEnd());
  }
  const std::string exported = app::ExportSaves(prefs);
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> listed;
  };
  nlohmann::json older = nlohmann::json::parse(exported);
  older.erase(GameScores::KeyOf(kGame));
  const Case cases[] = {
      {"the exported saves", exported, {kEntry}},
      {"a file from before the scores were kept", older.dump(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::MemoryPreferences fresh;
    ASSERT_EQ(app::ImportSaves(fresh, c.file), std::nullopt);
    AppRun run(fresh);
    run.ShowInCarousel(kGame);
    run.OpenFromTheHud();
    EXPECT_EQ(run.Listed(), c.listed);
    EXPECT_EQ(fresh.Get(kGame), prefs.Get(kGame)) << "the record imports as it was";
  }
}

}  // namespace
}  // namespace numbricks::content
