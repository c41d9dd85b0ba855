// The main screen on a full disk: the game goes on, the player is told that
// progress is not being saved, and when space returns the next move saves
// everything, so nothing played meanwhile is lost.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.h"
#include "content/main_scene.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "support/scoped_temp_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "games/common/brick_game.h"
#include "hud/save_notice.h"
#include "progress/user_progress.h"
#include "shell/game_selector.h"
#include "support/private_tmpfs.h"
#include "support/returning_player.h"
#include "support/scene_runner.h"

namespace numbricks::content {
namespace {

using testing_support::ChildChecks;
using testing_support::PrivateTmpfs;

// Plays the main screen on a 4 MiB private disk that the test can fill, empty or make read-only,
// and compares what the game holds in memory with what the store holds. Player makes moves by
// clicks; ReadStore opens the same store separately and reads back the board and coins. The
// scenarios run in a callback that gathers its failures and returns them as one string, and the
// outer test expects that string to be empty.
constexpr std::size_t kDiskBytes = 4 << 20;
constexpr float kFrame = 0.05f;

// The main screen on a store in dir, played through clicks.
class Player {
 public:
  // The callback drops the store's messages, since the tests judge a failed save by the notice and
  // the store. Content is registered before the scene is loaded, and a second of frames runs
  // before the first move.
  explicit Player(const std::filesystem::path& dir) : prefs_(dir, [](const std::string&) {}) {
    runtime_.GetLog().SetEcho(false);
    testing_support::MarkHowTosSeen(prefs_);
    RegisterContent(runtime_);
    runtime_.LoadScene(kMainScene);
    Run(1);
  }

  // A brick moved to an empty neighbour, played to its end; false when the
  // board offers none.
  bool Move() {
    auto* game = Find<GameSelector>()->CurrentGame();
    auto* bricks = dynamic_cast<BrickGame*>(game);
    if (!bricks) return false;
    const Coords size = game->bricksCount;
    const auto cells = CellObjects(*game);
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y) {
        if (!bricks->BrickAt({x, y})) continue;
        for (Coords to : {Coords{x + 1, y}, Coords{x - 1, y}, Coords{x, y + 1}, Coords{x, y - 1}}) {
          if (to.x < 0 || to.y < 0 || to.x >= size.x || to.y >= size.y || bricks->BrickAt(to)) continue;
          // Cells are counted along y first: on a board 5 high, the cell {2, 3} is number 2 * 5 +
          // 3 = 13. This relies on the field holding its cells in that order. The brick is clicked
          // first, then its target.
          driver_.Click(*cells[static_cast<std::size_t>(x * size.y + y)]);
          driver_.Click(*cells[static_cast<std::size_t>(to.x * size.y + to.y)]);
          Run(3);
          return true;
        }
      }
    return false;
  }

  std::string Notice() { return Find<SaveNotice>()->Text(); }
  // The board and coins as the game holds them.
  std::vector<int> Board() { return Progress().GetGameState<GameState>("Lines")->GetField(); }
  int Coins() { return Progress().Coins(); }
  UserProgress& Progress() { return UserProgress::Current(runtime_); }

 private:
  template <class T>
  T* Find() {
    return testing_support::FindComponent<T>(runtime_.ActiveScene());
  }
  static std::vector<engine::GameObject*> CellObjects(BaseGameController& game) {
    std::vector<engine::GameObject*> cells;
    for (engine::GameObject* child : game.fieldTransform->Children())
      if (child->Name() == "Cell") cells.push_back(child);
    return cells;
  }
  void Run(float seconds) {
    // Whole frames, so the time is not exact: Run(3) takes about sixty steps of 0.05 s.
    for (float t = 0; t < seconds; t += kFrame) driver_.Step(kFrame);
  }

  // Built in this order and destroyed in reverse: the runtime uses the store, and the driver uses
  // the runtime.
  engine::SqlitePreferences prefs_;
  engine::Runtime runtime_{prefs_};
  engine::HeadlessDriver driver_{runtime_};
};

// What a fresh start would find: the board and coins in the store.
struct Stored {
  // Empty when the store has no such entry; it then equals no board, so a missing save fails the
  // comparison.
  std::optional<std::vector<int>> board;
  int coins = -1;
};

Stored ReadStore(const std::filesystem::path& dir) {
  // A second, read-only opening of the store, so it shows what was really written and not what the
  // running game holds.
  engine::SqlitePreferences prefs(dir, [](const std::string&) {}, engine::SqlitePreferences::Access::ReadOnly);
  Stored stored;
  if (auto text = prefs.Get("Lines")) stored.board = nlohmann::json::parse(std::get<std::string>(*text))["field"];
  if (auto text = prefs.Get(UserProgress::kKey)) stored.coins = nlohmann::json::parse(std::get<std::string>(*text))["coins"];
  return stored;
}

TEST(FullDisk, TheNoticeShowsAndNothingPlayedIsLostWhenSpaceReturns) {
  testing_support::ScopedTempDir dir;
  const auto report = testing_support::RunOnPrivateTmpfs(dir.Path(), kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    Player player(disk.Path());
    check.Expect(player.Move() && player.Move(), "two moves on an empty disk");
    check.Expect(player.Notice().empty(), "no notice while saves land: " + player.Notice());
    check.Expect(ReadStore(disk.Path()).board == player.Board(), "the board is saved after each move");

    if (!disk.Fill()) return std::string("cannot fill the disk");
    // Read after the disk is full and before the next moves, so a save that still got through
    // would show as a difference.
    const auto savedBefore = ReadStore(disk.Path());
    for (int i = 0; i < 3; ++i) check.Expect(player.Move(), "the game plays on with a full disk");
    // Coins earned meanwhile (an ad's reward): the move after space returns
    // writes only the board, and must bring these along.
    player.Progress().SetCoins(player.Coins() + 5);
    check.Expect(player.Notice() == "Progress is not being saved: the disk is full", "the notice: " + player.Notice());
    const auto savedDuring = ReadStore(disk.Path());
    check.Expect(savedDuring.board == savedBefore.board, "the store keeps its last good board");
    // Without this the check on the stored board would prove little: a board that had not changed
    // would match the store too.
    check.Expect(player.Board() != savedDuring.board, "the game holds newer moves than the store");
    check.Expect(savedDuring.coins == savedBefore.coins, "and older coins");

    disk.Empty();
    check.Expect(player.Move(), "a move with space back");
    check.Expect(player.Notice().empty(), "the notice goes when a save lands: " + player.Notice());
    const auto savedAfter = ReadStore(disk.Path());
    check.Expect(savedAfter.board == player.Board(), "the store holds the board as played");
    check.Expect(savedAfter.coins == player.Coins(), "and the coins");
    return check.Report();
  });
  // No report means the scenario did not run, which is a skip and not a failure.
  if (!report) GTEST_SKIP() << "this system gives no process a mount namespace of its own";
  EXPECT_EQ(*report, "");
}

// Starting on a full disk or a read-only medium: the saved progress shows,
// the game plays on with the notice, and saves once the disk allows again.
TEST(FullDisk, AGameStartedOnAFullOrReadOnlyDiskShowsItsSavesAndSavesLater) {
  testing_support::ScopedTempDir dir;
  const auto report = testing_support::RunOnPrivateTmpfs(dir.Path(), kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    {
      // The inner scope closes this store before the disk is changed. Linux refuses to remount a
      // filesystem read-only while a file on it is open for writing, so a player left alive here
      // could block the second case.
      Player first(disk.Path());
      first.Progress().SetCoins(777);
      check.Expect(first.Move(), "a move to save");
    }
    struct Refusal {
      const char* name;
      std::function<bool()> refuse, allow;
      std::string notice;
    };
    const Refusal refusals[] = {
        {"full", [&] { return disk.Fill(); }, [&] { disk.Empty(); return true; },
         "Progress is not being saved: the disk is full"},
        {"read-only", [&] { return disk.RemountReadOnly(); }, [&] { return disk.RemountWritable(); },
         "Progress is not being saved: the save file is read-only"},
    };
    for (const Refusal& r : refusals) {
      const std::string name = std::string(r.name) + ": ";
      // Read in each round, as the second starts from the board the first one left, while the
      // coins are expected at 777 in both.
      const Stored saved = ReadStore(disk.Path());
      if (!r.refuse()) return name + "cannot refuse writes";
      try {
        Player player(disk.Path());
        check.Expect(player.Coins() == 777, name + "the saved coins show");
        check.Expect(player.Board() == saved.board, name + "the saved board shows");
        check.Expect(player.Move(), name + "the game plays on");
        check.Expect(player.Notice() == r.notice, name + "the notice: " + player.Notice());
        if (!r.allow()) return name + "cannot allow writes again";
        check.Expect(player.Move(), name + "a move once the disk allows");
        check.Expect(player.Notice().empty(), name + "the notice goes: " + player.Notice());
        check.Expect(ReadStore(disk.Path()).board == player.Board(), name + "the board as played is saved");
      } catch (const std::exception& error) {
        check.Expect(false, name + "the game does not start: " + error.what());
        // Writes are allowed again even after a failed start, so the next case does not begin on a
        // disk that still refuses them.
        r.allow();
      }
    }
    return check.Report();
  });
  if (!report) GTEST_SKIP() << "this system gives no process a mount namespace of its own";
  EXPECT_EQ(*report, "");
}

}  // namespace
}  // namespace numbricks::content
