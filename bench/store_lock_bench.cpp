// The lock table: the longest freeze of the game's thread in calls to the
// store while another process holds locks on it, the way the game calls it
// (a read and a save every frame, for a second of frames per case).
//
//   build/bench/store_lock_bench

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/storage/sqlite_preferences.h"
#include "engine/storage/store_files.h"
#include "support/scoped_temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 60;

// Runs hold in a child until the returned function is called; hold signals
// readiness by returning.
std::function<void()> HoldInChild(const std::function<bool()>& hold) {
  int ready[2];
  if (::pipe(ready) != 0) return [] {};
  const pid_t child = ::fork();
  if (child == 0) {
    const char answer = hold() ? 'y' : 'n';
    [[maybe_unused]] auto written = ::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  char answer = 0;
  [[maybe_unused]] auto got = ::read(ready[0], &answer, 1);
  if (answer != 'y') std::fprintf(stderr, "the child could not take its locks\n");
  return [child] {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  };
}

void Measure(const char* name, engine::SqlitePreferences& prefs, const std::function<std::function<void()>()>& lock) {
  const auto release = lock();
  Clock::duration longest{};
  int failedReads = 0, refusedWrites = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    auto start = Clock::now();
    failedReads += prefs.Read("UserProgress").failed;
    longest = std::max(longest, Clock::now() - start);
    start = Clock::now();
    refusedWrites += prefs.SetString("Lines", "{\"score\":" + std::to_string(frame) + "}") != engine::WriteOutcome::Written;
    longest = std::max(longest, Clock::now() - start);
  }
  release();
  std::printf("| %s | %d | %.1f | %d | %d |\n", name, 2 * kFrames,
              std::chrono::duration<double, std::milli>(longest).count(), failedReads, refusedWrites);
}

}  // namespace

int main() {
  testing_support::ScopedTempDir dir;
  engine::SqlitePreferences prefs(dir.Path(), [](const std::string&) {});
  prefs.SetString("UserProgress", "{\"coins\":777}");
  const auto file = prefs.FilePath();
  std::printf("| foreign lock held | calls | longest call (ms) | failed reads | refused writes |\n|---|---|---|---|---|\n");
  Measure("none", prefs, [] { return [] {}; });
  Measure("index: write, checkpoint, recovery and reader locks", prefs, [&] {
    return HoldInChild([&] {
      const int fd = ::open(engine::ShmOf(file).c_str(), O_RDWR);
      struct flock locks {};
      locks.l_type = F_WRLCK;
      locks.l_whence = SEEK_SET;
      locks.l_start = 120;
      locks.l_len = 8;
      return fd >= 0 && ::fcntl(fd, F_SETLK, &locks) == 0;
    });
  });
  Measure("the write lock (another program's open transaction)", prefs, [&] {
    return HoldInChild([&] {
      sqlite3* db = nullptr;
      return sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
             sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    });
  });
  return 0;
}
