// The two-copies table: two copies of the game started in the same instant
// on one data directory (empty, intact, or with a damaged store), over many
// trials: how many copies started, how many runs failed otherwise, and the
// rows of the saves lost.
//
//   build/bench/two_copies_bench [TRIALS]

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/storage/sqlite_preferences.h"
#include "support/scoped_temp_dir.h"
#include "support/store_damage.h"

// Each trial starts two processes of the game on one fresh directory, waits for both and sorts
// their exit statuses into started, told or failed. For the starts that have a store, it then
// opens what is left read-only and looks for the keys that could be read beforehand. The store
// image and the script are made once and shared by all trials, while every trial gets its own
// directory, so no trial sees another's saves.
extern char** environ;

namespace {

pid_t Launch(const std::filesystem::path& dir, const std::filesystem::path& script) {
  const std::string data = dir.string(), scriptPath = script.string();
  std::vector<std::string> args = {NUMBRICKS_BINARY, "--data-dir", data, "--script", scriptPath};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must be complete before this loop and
  // outlive the spawn.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A run killed by a signal maps to 128 plus its number, for example 137 for signal 9, so it
  // can't pass for status 0 or 4 and counts as a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::atoi(argv[1]) : 30;
  ::unsetenv("DISPLAY");  // a script without a display runs offscreen
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing_support::ScopedTempDir work;
  const auto script = work.Path() / "script.txt";
  std::FILE* file = std::fopen(script.c_str(), "w");
  std::fputs("wait 0.3\nquit\n", file);
  std::fclose(file);

  const auto rows = testing_support::PlayedStoreRows();
  const auto intact = testing_support::MakeStoreFiles(work.Path(), rows);
  struct Start {
    const char* name;
    bool store;
    std::set<std::uint32_t> garbled;
  };
  const Start starts[] = {{"an empty directory", false, {}}, {"an intact store", true, {}}, {"a damaged store (page 2)", true, {2}}};
  std::printf("| start on | trials | copies started | told another runs (status 4) | other failures | rows lost |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Start& s : starts) {
    int started = 0, told = 0, failed = 0, lost = 0;
    // The baseline leaves out rows that the garbled pages already made unreadable, so only rows
    // that could still be saved count as lost.
    const auto readable = testing_support::ReadableRows(intact.file, s.garbled);
    for (int trial = 0; trial < trials; ++trial) {
      testing_support::ScopedTempDir dir;
      if (s.store) {
        auto files = intact;
        for (std::uint32_t page : s.garbled)
          for (std::size_t i = (page - 1) * 4096; i < page * 4096; ++i) files.file[i] = static_cast<unsigned char>(i * 37 + 11);
        testing_support::WriteStoreFiles(dir.Path(), files);
      }
      // Both are launched before either is waited for, so that their runs overlap.
      const pid_t a = Launch(dir.Path(), script), b = Launch(dir.Path(), script);
      for (const int status : {ExitStatus(a), ExitStatus(b)}) {
        started += status == 0;
        told += status == 4;
        failed += status != 0 && status != 4;
      }
      if (!s.store) continue;
      const engine::SqlitePreferences after(dir.Path(), [](const std::string&) {},
                                           engine::SqlitePreferences::Access::ReadOnly);
      const auto kept = after.All();
      // Only missing keys count, not changed values, and the sum runs over all trials: one row
      // lost in each of 30 trials shows as 30.
      for (const auto& [key, value] : readable) lost += !kept.contains(key);
    }
    std::printf("| %s | %d | %d | %d | %d | %d |\n", s.name, trials, started, told, failed, lost);
  }
  return 0;
}
