// A step back in every game of the main screen: the button takes the last
// move back, board, score, best and coins, in memory and in the store, and a
// move played again comes out as it did, so chance is never drawn again.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/game_catalogue.h"
#include "content/main_scene.h"
#include "games/common/brick_game.h"
#include "games/fallingbricks/game_controller_falling_bricks.h"
#include "hud/undo_button.h"
#include "progress/record_text.h"
#include "progress/user_progress.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"

namespace numbricks::content {
namespace {

using testing_support::MemoryStore;
using testing_support::SceneRunner;

// What the player sees of a game and of the coins.
struct Shown {
  std::vector<int> board;  // the numbers, x outer, y inner; 0 for an empty cell
  int score = 0;
  int best = 0;
  int coins = 0;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << "score " << shown.score << ", best " << shown.best << ", coins " << shown.coins << ", board";
  for (int n : shown.board) *out << ' ' << n;
}

class UndoTest : public ::testing::Test, public MemoryStore, public SceneRunner {
 public:  // table cases act through these
  // Likely enough that a few moves drop coins and miss them both.
  static constexpr float kCoinChance = 0.5f;

  UndoTest() : SceneRunner(prefs, Pace{1.0f / 60, 15}) {
    testing_support::MarkHowTosSeen(prefs);
    runtime.LoadScene(kMainScene);
    driver.Step(Frame());
  }

  BrickGame& Game() { return *dynamic_cast<BrickGame*>(Carousel()->CurrentGame()); }
  std::string Id() { return Carousel()->CurrentPreset()->name; }
  UserProgress& Progress() { return UserProgress::Current(runtime); }
  engine::GameObject& UndoControl() {
    engine::GameObject* found = nullptr;
    runtime.ActiveScene().Visit([&](engine::GameObject& o) {
      if (!found && o.GetComponent<UndoButton>()) found = &o;
    }, true);
    return *found;
  }
  bool CanUndo() { return UndoControl().GetComponent<UndoButton>()->CanUndo(); }

  Shown Now() {
    Shown shown;
    BrickGame& game = Game();
    // The falling brick is not yet part of the board: a step back returns it
    // to where it came to rest, wherever it was falling when the move began.
    auto* falling = dynamic_cast<GameControllerFallingBricks*>(&game);
    for (int x = 0; x < game.bricksCount.x; ++x)
      for (int y = 0; y < game.bricksCount.y; ++y) {
        if (falling && falling->CurrentBrickCell() == Coords{x, y}) {
          shown.board.push_back(0);
          continue;
        }
        const NumberedBrick* brick = game.BrickAt({x, y});
        shown.board.push_back(brick ? brick->Number() : 0);
      }
    auto record = Progress().GetGameState<GameState>(Id());
    shown.score = record ? record->Score() : 0;
    shown.best = record ? record->TopScore() : 0;
    shown.coins = Progress().Coins();
    return shown;
  }
  // The store as a next start reads it.
  Shown Stored() {
    Shown stored;
    const nlohmann::json record = StoredRecord(Id());
    stored.score = record.value("score", 0);
    stored.best = record.value("topScore", 0);
    stored.coins = nlohmann::json::parse(prefs.GetString(UserProgress::kKey)).value("coins", 0);
    return stored;
  }

  // One ordinary move of the game on screen, played to its end.
  void PlayAMove() {
    ASSERT_NO_FATAL_FAILURE(StartAMove());
    // A dropped brick's move begins when it lands.
    auto* falling = dynamic_cast<GameControllerFallingBricks*>(&Game());
    ASSERT_TRUE(RunUntil([&] { return CanUndo() && !Game().IsAnimating() && !(falling && falling->IsFalling()); }))
        << Id() << ": the move did not end";
  }
  // The player's part of a move: the key, the tap or the bricks chosen.
  void StartAMove() {
    BrickGame& game = Game();
    game.coinProbability = kCoinChance;  // the template's own chance is small
    const std::string id = Id();
    if (id == "FallingBricks") {
      Press(engine::Key::Down);
    } else if (id == "Blocks") {
      Press(engine::Key::Return);
      Press(engine::Key::Return);
    } else if (id == "TapMerge") {
      ASSERT_NO_FATAL_FAILURE(TapAGroup(game));
    } else {
      ASSERT_NO_FATAL_FAILURE(MoveABrick(game));
    }
  }
  // A brick into an empty cell beside it: a path every board has, square
  // or hexagonal, however full.
  void MoveABrick(BrickGame& game) {
    for (int x = 0; x < game.bricksCount.x; ++x)
      for (int y = 0; y < game.bricksCount.y; ++y) {
        if (game.BrickAt({x, y})) continue;
        for (Coords n : {Coords{x - 1, y}, Coords{x + 1, y}, Coords{x, y - 1}, Coords{x, y + 1}}) {
          if (!game.BrickAt(n)) continue;
          game.ActivateCell(n);
          driver.Step(Frame());
          game.ActivateCell({x, y});
          return;
        }
      }
    FAIL() << "no brick beside an empty cell";
  }
  void TapAGroup(BrickGame& game) {
    for (int x = 0; x < game.bricksCount.x; ++x)
      for (int y = 0; y < game.bricksCount.y; ++y)
        for (Coords n : {Coords{x + 1, y}, Coords{x, y + 1}}) {
          const NumberedBrick* a = game.BrickAt({x, y});
          const NumberedBrick* b = game.BrickAt(n);
          if (a && b && a->Number() == b->Number()) {
            game.ActivateCell({x, y});
            return;
          }
        }
    FAIL() << "no group to tap";
  }
  void Undo() {
    driver.Click(UndoControl());
    driver.Step(Frame());
  }

  // Puts record in the store and in the cache under the game's id, then
  // shows the game, built again so that it starts from the record.
  void ShowFrom(const std::string& id, const nlohmann::ordered_json& record) {
    SeedRecord(id, record);
    if (auto cached = Progress().GetGameState<GameState>(id)) ReadRecordText(record.dump(), *cached);
    Carousel()->OnNextClick();
    ShowInCarousel(id);
    driver.Step(Frame());
  }
};

// Boards one move from their end, a move before it still open: in the lines
// games four free cells and numbers that never merge; in the tap-merge game
// two groups of 7s that bring nothing to merge; in the falling-bricks game a
// column that the next three bricks fill to the spawn cell; in the block game
// two single bricks and a straight four that fits nowhere.
nlohmann::ordered_json OneMoveFromTheEnd(const std::string& id, Coords size) {
  nlohmann::ordered_json record;
  record["score"] = 40;
  record["topScore"] = 50;
  const auto cells = [&](auto cellAt) { return testing_support::CellsOf(size, cellAt); };
  if (id == "TapMerge") {
    record["field"] = cells([](Coords c) {
      const bool sevens = (c.x == 0 || c.x == 4) && c.y >= 3;
      return sevens ? 7 : 10 + (c.x + 2 * c.y) % 5;
    });
  } else if (id == "FallingBricks") {
    const Coords spawn{size.x / 2, size.y - 1};
    record["field"] = cells([&](Coords c) {
      if (c.x != spawn.x) return 0;
      if (c == spawn) return 1024 << 4;
      return c.y < 4 ? 1024 << c.y : 0;
    });
    record["currentBrick"] = {{"x", spawn.x}, {"y", spawn.y}};
    record["nextBrick"] = 1024 << 5;
  } else if (id == "Blocks") {
    record["field"] = cells([](Coords c) { return (c.x + c.y) % 2; });
    record["figures"] = {0, 0, 3};  // single, single, straight four
    record["figureRotations"] = {0, 0, 0};
  } else {
    int next = 1000;
    record["field"] = cells([&](Coords c) {
      const bool free = c.y == 0 && c.x >= 1 && c.x <= 4;
      return free ? 0 : next++;
    });
  }
  return record;
}

TEST_F(UndoTest, NoStepBackCrossesTheEndOfAGameInAnyGame) {
  for (const GamePreset& preset : ShippedGames()) {
    SCOPED_TRACE(preset.name);
    ShowInCarousel(preset.name);
    driver.Step(Frame());
    ShowFrom(preset.name, OneMoveFromTheEnd(preset.name, Game().bricksCount));
    ASSERT_EQ(Id(), preset.name);
    ASSERT_FALSE(Game().IsOver());
    ASSERT_NO_FATAL_FAILURE(PlayAMove());
    ASSERT_TRUE(CanUndo()) << "a step back stands before the end";
    // The falling bricks end on their own as the column fills.
    if (!Game().IsOver() && preset.name != "FallingBricks") {
      ASSERT_NO_FATAL_FAILURE(StartAMove());
    }
    ASSERT_TRUE(RunUntil([&] { return Game().IsOver(); })) << "the game did not end";
    driver.Step(Frame());

    EXPECT_FALSE(CanUndo());
    const Shown over = Now();
    Undo();
    Press(engine::Key::Backspace);
    EXPECT_EQ(Now(), over) << "neither the button nor the key takes anything back";
    EXPECT_TRUE(Game().IsOver());
    EXPECT_EQ(StoredRecord(preset.name)["field"], nlohmann::json::array()) << "the record stays finished";
  }
}

// A tap on a brick with no equal neighbour merges nothing: it is no move to
// take back, and the move before it stays the one a step back undoes.
TEST_F(UndoTest, ARefusedTapIsNoStepAndLeavesTheLastMoveToTakeBack) {
  const std::string id = "TapMerge";
  ShowInCarousel(id);
  driver.Step(Frame());
  ShowFrom(id, OneMoveFromTheEnd(id, Game().bricksCount));
  const Shown before = Now();
  ASSERT_NO_FATAL_FAILURE(PlayAMove());
  const Shown after = Now();
  ASSERT_NE(after, before);
  ASSERT_TRUE(CanUndo());

  // Numbers of 10 and more never meet an equal neighbour on this board.
  Game().ActivateCell({2, 2});
  ASSERT_TRUE(RunUntil([&] { return !Game().IsAnimating(); }));
  SceneRunner::Run(0.5f);
  EXPECT_EQ(Now(), after) << "the refused tap changed nothing";
  EXPECT_TRUE(CanUndo()) << "the last move can still be taken back";
  Undo();
  EXPECT_EQ(Now(), before) << "the step back undid the merge, not the refused tap";
  EXPECT_EQ(Stored().score, before.score);
  EXPECT_EQ(Stored().coins, before.coins);
}

TEST_F(UndoTest, EveryGameTakesItsLastMoveBackAndPlaysItAgainTheSameWay) {
  for (const GamePreset& preset : ShippedGames()) {
    SCOPED_TRACE(preset.name);
    ShowInCarousel(preset.name);
    driver.Step(Frame());
    ASSERT_EQ(Id(), preset.name);
    ASSERT_NO_FATAL_FAILURE(PlayAMove());  // something to stand on
    const Shown before = Now();
    ASSERT_NO_FATAL_FAILURE(PlayAMove());
    const Shown after = Now();
    ASSERT_NE(after, before) << "the move changed nothing";

    // Back and again, three times: the same outcome each time, coins included.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      Undo();
      ASSERT_EQ(Id(), preset.name) << "the step back stays in the game";
      EXPECT_EQ(Now(), before);
      Shown stored = Stored();
      EXPECT_EQ(stored.score, before.score) << "in the store too";
      EXPECT_EQ(stored.best, before.best);
      EXPECT_EQ(stored.coins, before.coins);
      EXPECT_FALSE(CanUndo()) << "one step back only";
      ASSERT_NO_FATAL_FAILURE(PlayAMove());
      EXPECT_EQ(Now(), after) << "the same new bricks and the same coins";
    }
  }
}

TEST_F(UndoTest, NoStepBackAcrossASwitchARestartOrAPurchase) {
  struct Case {
    const char* what;
    std::function<void(UndoTest&)> between;
  };
  const Case cases[] = {
      {"a switch there and back",
       [](UndoTest& t) {
         t.Carousel()->OnNextClick();
         t.driver.Step(t.Frame());
         t.Carousel()->OnPreviousClick();
         t.driver.Step(t.Frame());
       }},
      {"a theme bought with coins",
       [](UndoTest& t) {
         UserProgress& progress = t.Progress();
         progress.SetCoins(progress.Coins() + 50);
         progress.SetCoins(progress.Coins() - 30);
         progress.OnItemPurchased("SomeTheme");
       }},
      {"an item bought with ads", [](UndoTest& t) { t.Progress().OnItemPurchased("AnotherTheme"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(PlayAMove());
    ASSERT_TRUE(CanUndo());
    c.between(*this);
    const Shown now = Now();
    EXPECT_FALSE(CanUndo());
    Undo();
    EXPECT_EQ(Now(), now) << "the button does nothing";
  }
}

}  // namespace
}  // namespace numbricks::content
