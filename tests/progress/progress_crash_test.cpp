// Durability of the progress record: a process that is killed at any moment
// must leave a store whose progress record reads cleanly and holds every
// write that had returned before the kill, and that holds every batch of
// writes whole or not at all.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>
#include <thread>

#include "engine/core/runtime.h"
#include "support/scoped_temp_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

// Runs in the child: counts coins up forever, reporting each returned write.
[[noreturn]] void WriteCoinsUntilKilled(const std::filesystem::path& dir, int reportFd) {
  try {
    engine::SqlitePreferences prefs(dir);
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    auto& progress = UserProgress::Current(runtime);
    for (std::int32_t coins = progress.Coins() + 1;; ++coins) {
      progress.SetCoins(coins);
      // A pair written together must never be seen half-written.
      prefs.SetMany({{"pair.a", engine::PreferenceValue{std::int64_t{coins}}},
                     {"pair.b", engine::PreferenceValue{std::int64_t{coins}}}});
      if (::write(reportFd, &coins, sizeof coins) != sizeof coins) ::_exit(3);
    }
  } catch (...) {
    ::_exit(4);
  }
}

// Runs in the child: plays moves forever, each one batch that changes the
// coins twice (a merge's coin, then the move's last), the game's score and
// board, and every fourth move ends the game by emptying the board; reports
// each move whose batch ended.
//
// Move n leaves coins 2n, score n and the board {n, n, n} (empty after a
// game over). The odd coins in the middle of a move, and a board or score
// of another move, are what the store must never hold.
[[noreturn]] void PlayMovesUntilKilled(const std::filesystem::path& dir, int reportFd) {
  try {
    engine::SqlitePreferences prefs(dir);
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    auto& progress = UserProgress::Current(runtime);
    auto record = progress.GetGameState<GameState>("Lines");
    if (!record) {
      record = std::make_shared<GameState>();
      progress.SetGameState("Lines", record);
    }
    for (std::int32_t move = record->Score() + 1;; ++move) {
      {
        SaveBatch batch = progress.BeginBatch();
        progress.SetCoins(2 * move - 1);
        record->SetScore(move);
        record->SetField({move, move, move});
        progress.SaveGameState("Lines");
        if (move % 4 == 0) {
          SaveBatch gameOver = progress.BeginBatch();
          record->SetField({});
          progress.SaveGameState("Lines");
        }
        progress.SetCoins(2 * move);
      }
      if (::write(reportFd, &move, sizeof move) != sizeof move) ::_exit(3);
    }
  } catch (...) {
    ::_exit(4);
  }
}

// The last complete report in the pipe, if any.
std::optional<std::int32_t> LastReported(int fd) {
  std::optional<std::int32_t> last;
  std::int32_t value = 0;
  while (::read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

// Runs play in a child process that reports through a pipe, kills it
// (SIGKILL: no destructor, no last write) after delay, and gives back the
// last number it reported.
void PlayAndKill(const std::function<void(int reportFd)>& play, std::chrono::milliseconds delay,
                 std::optional<std::int32_t>& reported) {
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeFds[0]);
    play(pipeFds[1]);
  }
  ::close(pipeFds[1]);
  std::this_thread::sleep_for(delay);
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
  reported = LastReported(pipeFds[0]);
  ::close(pipeFds[0]);
}

TEST(ProgressDurability, ReturnedWritesSurviveAKillAtAnyMoment) {
  testing_support::ScopedTempDir dir;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMs(2, 60);
  std::int32_t floor = 0;  // coins the store must hold at least

  for (int round = 0; round < 30; ++round) {
    std::optional<std::int32_t> reported;
    ASSERT_NO_FATAL_FAILURE(PlayAndKill([&](int fd) { WriteCoinsUntilKilled(dir.Path(), fd); },
                                        std::chrono::milliseconds(delayMs(random)), reported));
    if (reported) floor = *reported;

    engine::SqlitePreferences prefs(dir.Path());
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    int coins = UserProgress::Current(runtime).Coins();
    for (const auto& line : runtime.GetLog().Recent())
      EXPECT_NE(line.level, engine::Log::Level::Error) << "round " << round << ": " << line.text;
    // At least every reported write; at most the one write after it that
    // returned but was not reported yet.
    EXPECT_GE(coins, floor) << "round " << round;
    EXPECT_LE(coins, floor + 1) << "round " << round;
    // Both keys, or neither when the child died before its first pair.
    auto a = prefs.GetInt("pair.a", -1);
    EXPECT_EQ(a, prefs.GetInt("pair.b", -1)) << "round " << round;
    if (reported) {
      EXPECT_GE(a, floor) << "round " << round;
    }
    floor = coins;  // the next child counts on from what is stored
  }
  RecordProperty("coinsWritten", floor);
  EXPECT_GT(floor, 0) << "no child ever got a write through";
}

// What a kill leaves must be one whole move: coins, score and board of the
// same move, and at least every move reported before the kill.
TEST(ProgressDurability, AKillLeavesEveryBatchWholeOrNotAtAll) {
  testing_support::ScopedTempDir dir;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delayMs(2, 60);
  std::int32_t floor = 0;  // moves the store must hold at least
  int kills = 0;

  for (int round = 0; round < 40; ++round) {
    std::optional<std::int32_t> reported;
    ASSERT_NO_FATAL_FAILURE(PlayAndKill([&](int fd) { PlayMovesUntilKilled(dir.Path(), fd); },
                                        std::chrono::milliseconds(delayMs(random)), reported));
    ++kills;
    if (reported) floor = *reported;

    engine::SqlitePreferences prefs(dir.Path());
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    auto& progress = UserProgress::Current(runtime);
    auto record = progress.GetGameState<GameState>("Lines");
    const int move = record ? record->Score() : 0;
    EXPECT_EQ(progress.Coins(), 2 * move) << "round " << round << ": coins of another move, or half a move";
    if (move > 0) {
      const std::vector<int> board = move % 4 == 0 ? std::vector<int>{} : std::vector<int>{move, move, move};
      EXPECT_EQ(record->GetField(), board) << "round " << round << ": the board of another move";
    }
    EXPECT_GE(move, floor) << "round " << round << ": a move that had ended was lost";
    EXPECT_LE(move, floor + 1) << "round " << round;
    floor = move;
  }
  RecordProperty("kills", kills);
  RecordProperty("movesWritten", floor);
  EXPECT_GT(floor, 0) << "no child ever got a move through";
}

}  // namespace
}  // namespace numbricks
