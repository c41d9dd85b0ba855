// The saves through the real binary when something is wrong with them: a
// save file another program holds locked, and a damaged save file. The game
// must say so on screen and never stall, lose or silently restart progress.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "e2e/scene_probe.h"

namespace e2e {
namespace {

using SavesTest = GameE2eTest;

constexpr const char* kSaveFile = "prefs.sqlite3";

// The two lines of the save notice as the dump shows them; empty when it is hidden.
std::string NoticeOf(const SceneDump& dump) {
  const auto* title = dump.Find("Notices/SaveNotice/Title");
  const auto* reason = dump.Find("Notices/SaveNotice/Reason");
  if (!title || !reason) return "";
  return title->value("text", "") + " / " + reason->value("text", "");
}

std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind(std::string(kSaveFile) + ".damaged-", 0) == 0)
      copies.push_back(entry.path());
  return copies;
}

// One copy of the game per data directory: a second launch leaves at once
// with a line naming the running copy, and the lock goes with the first
// copy however it ends (here it is killed).
TEST_F(SavesTest, ASecondCopyOnTheSameSavesLeavesAndTheFirstsLockDiesWithIt) {
  ASSERT_NO_FATAL_FAILURE(ImportSaves({{"UserProgress", R"({"coins":1546,"currentGameId":"Lines"})"}}));
  // No quit line: with a display the first copy plays on after its script
  // until it is killed at its timeout.
  WriteText(Work("first.txt"), "wait 0.2\n" + DumpTo("first.json"));
  auto first = std::async(std::launch::async, [&] {
    return RunGame({"--script", Work("first.txt").string()}, "", {}, std::chrono::seconds(4));
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(Work("first.json")) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(std::filesystem::exists(Work("first.json"))) << "the first copy did not start";

  const auto second = RunGame({"--seed", "3"});
  EXPECT_EQ(second.exitStatus, 4) << Describe(second);
  EXPECT_NE(second.err.find("numbricks: the game is already running on the data directory"), std::string::npos)
      << second.err;
  EXPECT_NE(second.err.find("it was asked to bring its window forward"), std::string::npos) << second.err;

  const auto firstRun = first.get();
  EXPECT_TRUE(firstRun.timedOut) << Describe(firstRun);
  EXPECT_EQ(Progress()["coins"], 1546) << "the second copy wrote nothing";
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.2\nquit\n")) << "the killed copy's lock is gone";
}

TEST_F(SavesTest, ASaveFileLockedElsewhereIsToldAndTheLastSaveFailsOutLoudAtQuit) {
  ASSERT_NO_FATAL_FAILURE(ImportSaves({{"UserProgress", R"({"coins":5,"currentGameId":"Lines"})"}}));
  // Another program holds the write lock for the whole run.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((DataDir() / kSaveFile).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  WriteText(Work("script.txt"), "wait 0.5\n" + DumpTo("locked.json") + "quit\n");
  const auto result = RunGame({"--script", Work("script.txt").string()});
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_EQ(result.exitStatus, 3) << Describe(result);
  EXPECT_NE(result.err.find("numbricks: the last progress could not be saved: another program is using the save file"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(NoticeOf(Dumped("locked.json")), "Progress is not being saved / Another program is using the save file");
  EXPECT_EQ(Progress()["coins"], 5) << "the store is as it was";

  // With the lock gone the same run saves and shows nothing.
  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("free.json") + "quit\n"));
  EXPECT_EQ(NoticeOf(Dumped("free.json")), "");
}

TEST_F(SavesTest, ADamagedSaveFileIsRepairedKeptAndThePlayerToldOnce) {
  ASSERT_NO_FATAL_FAILURE(ImportSaves({{"UserProgress", R"({"coins":42,"currentGameId":"Lines"})"}}));
  const auto file = DataDir() / kSaveFile;
  {
    std::fstream damage(file, std::ios::binary | std::ios::in | std::ios::out);
    damage.write("this header was overwritten by something else entirely, not by the game at all!!", 80);
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> damaged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("repaired.json") + "quit\n"));
  EXPECT_EQ(NoticeOf(Dumped("repaired.json")),
            "Your progress is safe / The save file was damaged and has been repaired");
  const auto repaired = Dumped("repaired.json");
  const auto* lost = repaired.Find("Notices/SaveNotice/Lost");
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(lost->value("text", ""), "Everything was kept") << "only the header was overwritten";
  const auto copies = DamagedCopies(DataDir());
  ASSERT_EQ(copies.size(), 1u);
  std::ifstream kept(copies[0], std::ios::binary);
  EXPECT_TRUE(std::vector<char>((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()) == damaged)
      << "the damaged file is kept as it was found";
  EXPECT_EQ(Progress()["coins"], 42) << "the progress was carried into the fresh file";

  ASSERT_NO_FATAL_FAILURE(Play("wait 0.5\n" + DumpTo("again.json") + "quit\n"));
  EXPECT_EQ(NoticeOf(Dumped("again.json")), "") << "told once";
  EXPECT_EQ(DamagedCopies(DataDir()).size(), 1u);
}

}  // namespace
}  // namespace e2e
