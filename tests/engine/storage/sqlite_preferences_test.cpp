#include "engine/storage/sqlite_preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/instance_lock.h"
#include "engine/storage/store_files.h"
#include "support/scoped_temp_dir.h"

namespace engine {
namespace {

using testing_support::ScopedTempDir;
using namespace std::string_literals;

struct Errors {
  std::vector<std::string> lines;
  SqlitePreferences::ErrorSink Sink() {
    return [this](const std::string& message) { lines.push_back(message); };
  }
};

// A second connection to the same file, for what the store itself must never
// do: look at the journal mode, plant foreign values, hold the write lock.
class RawConnection {
 public:
  explicit RawConnection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
  }
  ~RawConnection() { sqlite3_close(db_); }
  std::string QueryText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    std::string result;
    if (sqlite3_step(statement) == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return result;
  }
  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

struct RoundTripCase {
  const char* name;
  std::string key;
  PreferenceValue value;
};

TEST(SqlitePreferences, ValuesKeepTheirKindAndBytesAcrossReopen) {
  const RoundTripCase cases[] = {
      {"plain text", "UserProgress", PreferenceValue{R"({"coins":3})"s}},
      {"digits stay text", "digits", PreferenceValue{"123"s}},
      {"empty text", "empty", PreferenceValue{""s}},
      {"embedded nul", "nul", PreferenceValue{"a\0b"s}},
      {"non-ascii", "unicode", PreferenceValue{"m\u00fcnze \u2603"s}},
      {"sql in key and value", "it's'; DROP TABLE preferences; --", PreferenceValue{"x'); DELETE FROM preferences;"s}},
      {"integer", "Sfx", PreferenceValue{std::int64_t{1}}},
      {"int64 max", "max", PreferenceValue{std::numeric_limits<std::int64_t>::max()}},
      {"int64 min", "min", PreferenceValue{std::numeric_limits<std::int64_t>::min()}},
  };
  ScopedTempDir dir;
  {
    SqlitePreferences prefs(dir.Path());
    for (const auto& c : cases) prefs.Set(c.key, c.value);
    for (const auto& c : cases) EXPECT_EQ(prefs.Get(c.key), c.value) << c.name << " before reopen";
  }
  SqlitePreferences reopened(dir.Path());
  for (const auto& c : cases) EXPECT_EQ(reopened.Get(c.key), c.value) << c.name << " after reopen";
  EXPECT_EQ(reopened.All().size(), std::size(cases));
}

TEST(SqlitePreferences, OverwriteDeleteAndSortedListing) {
  ScopedTempDir dir;
  SqlitePreferences prefs(dir.Path());
  EXPECT_FALSE(prefs.Get("missing").has_value());

  prefs.SetString("b", "text");
  prefs.SetInt("b", 7);  // a write replaces the value whatever its kind
  EXPECT_EQ(prefs.Get("b"), PreferenceValue{std::int64_t{7}});
  EXPECT_EQ(prefs.GetString("b", "fallback"), "fallback");

  prefs.SetString("c", "3");
  prefs.SetInt("a", 1);
  prefs.Delete("c");
  prefs.Delete("never-there");
  auto all = prefs.All();
  std::vector<std::string> keys;
  for (const auto& [key, value] : all) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST(SqlitePreferences, SetManyLandsTogetherAndPersists) {
  ScopedTempDir dir;
  {
    SqlitePreferences prefs(dir.Path());
    prefs.SetString("kept", "old");
    prefs.SetMany({{"kept", PreferenceValue{"new"s}}, {"n", PreferenceValue{std::int64_t{-5}}}});
  }
  SqlitePreferences reopened(dir.Path());
  EXPECT_EQ(reopened.Get("kept"), PreferenceValue{"new"s});
  EXPECT_EQ(reopened.Get("n"), PreferenceValue{std::int64_t{-5}});
}

TEST(SqlitePreferences, UsesAWriteAheadLog) {
  ScopedTempDir dir;
  SqlitePreferences prefs(dir.Path());
  prefs.SetInt("x", 1);
  RawConnection raw(prefs.FilePath());
  // The journal mode is a property of the file, so another connection sees it.
  EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
  EXPECT_TRUE(std::filesystem::exists(prefs.FilePath().string() + "-wal"));
}

TEST(SqlitePreferences, AMissingDirectoryThrowsNamingTheFile) {
  ScopedTempDir dir;
  // The store does not create its directory; that is the data directory's job.
  auto missing = dir.Path() / "no" / "such" / "dir";
  try {
    SqlitePreferences prefs(missing);
    FAIL() << "opened a store in a missing directory";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

// A new player has nothing to read: the file is made by the first write,
// not before the first frame.
TEST(SqlitePreferences, ANewPlayersFileIsMadeByTheFirstWrite) {
  ScopedTempDir dir;
  SqlitePreferences prefs(dir.Path());
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  EXPECT_FALSE(prefs.Get("a").has_value());
  EXPECT_TRUE(prefs.All().empty());
  ASSERT_EQ(prefs.SetString("a", "1"), WriteOutcome::Written);
  EXPECT_TRUE(prefs.Writable());
  SqlitePreferences reopened(dir.Path());
  EXPECT_EQ(reopened.Get("a"), PreferenceValue{"1"s});
}

TEST(SqlitePreferences, AFreshStoreIsMadeUnderAnotherNameAndNeverLeftHalfMade) {
  ScopedTempDir dir;
  // What a crash in the middle of making a store leaves: a half-made file
  // under the working name. It must not count as the store.
  std::ofstream(dir.Path() / (std::string(SqlitePreferences::kFileName) + ".new")) << "half";
  {
    SqlitePreferences prefs(dir.Path());
    EXPECT_FALSE(prefs.RecoveredFromDamage());
    EXPECT_EQ(prefs.SetString("a", "1"), WriteOutcome::Written);
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{SqlitePreferences::kFileName});
  SqlitePreferences reopened(dir.Path());
  EXPECT_EQ(reopened.Get("a"), PreferenceValue{"1"s});
}

TEST(SqlitePreferences, ForeignValueKindsReadAsAbsentAndAreReported) {
  ScopedTempDir dir;
  Errors errors;
  SqlitePreferences prefs(dir.Path(), errors.Sink());
  prefs.SetInt("good", 1);
  {
    RawConnection raw(prefs.FilePath());
    ASSERT_EQ(raw.Exec("INSERT INTO preferences VALUES ('real', 1.5), ('blob', x'00ff')"), SQLITE_OK);
  }
  EXPECT_FALSE(prefs.Get("real").has_value());
  auto all = prefs.All();
  EXPECT_EQ(all.size(), 1u);
  EXPECT_TRUE(all.contains("good"));
  ASSERT_FALSE(errors.lines.empty());
  EXPECT_NE(errors.lines.front().find("'real'"), std::string::npos) << errors.lines.front();
}

TEST(SqlitePreferences, ALockHeldElsewhereIsAnsweredBusyAtOnceAndChangesNothing) {
  ScopedTempDir dir;
  Errors errors;
  SqlitePreferences prefs(dir.Path(), errors.Sink());
  prefs.SetString("a", "before");

  RawConnection other(prefs.FilePath());
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(prefs.Set("a", PreferenceValue{"single"s}), WriteOutcome::Busy);
  EXPECT_EQ(prefs.SetMany({{"a", PreferenceValue{"many"s}}, {"b", PreferenceValue{std::int64_t{2}}}}),
            WriteOutcome::Busy);
  EXPECT_EQ(prefs.Delete("a"), WriteOutcome::Busy);
  // Waiting out the other program's lock froze the game for seconds at every
  // save; the store now gives up after a few milliseconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(errors.lines.size(), 3u);
  // Reading never waits for a writer.
  EXPECT_EQ(prefs.Get("a"), PreferenceValue{"before"s});
  other.Exec("ROLLBACK");

  EXPECT_EQ(prefs.Get("a"), PreferenceValue{"before"s});
  EXPECT_FALSE(prefs.Get("b").has_value());
  // The failed transaction was ended: later writes land normally.
  EXPECT_EQ(prefs.SetMany({{"b", PreferenceValue{std::int64_t{3}}}}), WriteOutcome::Written);
  EXPECT_EQ(prefs.Get("b"), PreferenceValue{std::int64_t{3}});
}

std::vector<std::string> Listing(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A game killed mid-play leaves its log beside the file. Reading the saves
// (an export) with no game running reads a copy of both and leaves nothing
// behind: opening the file itself made the index a killed game had lost.
TEST(SqlitePreferences, ReadingTheSavesOfAKilledGameLeavesNoFileBehind) {
  ScopedTempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SqlitePreferences* killed = new SqlitePreferences(dir.Path(), [](const std::string&) {});
    killed->SetString("coins", "777");
    ::_exit(0);  // as a kill does: the store is never closed
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(std::filesystem::exists(WalOf(dir.Path() / SqlitePreferences::kFileName)));
  std::filesystem::remove(ShmOf(dir.Path() / SqlitePreferences::kFileName));
  const auto before = Listing(dir.Path());
  {
    const SqlitePreferences reader(dir.Path(), {}, SqlitePreferences::Access::ReadOnly);
    EXPECT_EQ(reader.Get("coins"), PreferenceValue{"777"s}) << "the killed game's last write is read";
  }
  EXPECT_EQ(Listing(dir.Path()), before);
}

// A copy of the folder taken while the game runs (the browser keeps its saves
// that way) holds the file and an emptied log: every value is in the file,
// and the copy opens as a sound store.
TEST(SqlitePreferences, AnEmptiedLogLeavesEveryValueInTheFileForACopyOfTheFolder) {
  ScopedTempDir dir, copy;
  Errors errors;
  SqlitePreferences store(dir.Path(), errors.Sink());
  store.EmptyLog();
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / SqlitePreferences::kFileName)) << "no write, no file";
  store.SetString("coins", "41");
  store.SetMany({{"game", PreferenceValue{"lines"s}}, {"level", PreferenceValue{std::int64_t{3}}}});
  const auto wal = WalOf(dir.Path() / SqlitePreferences::kFileName);
  ASSERT_GT(std::filesystem::file_size(wal), 0u);
  store.EmptyLog();
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  for (const auto& file : {dir.Path() / SqlitePreferences::kFileName, wal})
    std::filesystem::copy_file(file, copy.Path() / file.filename());
  store.SetString("coins", "42");  // after the copy: not in it

  SqlitePreferences copied(copy.Path(), errors.Sink());
  EXPECT_FALSE(copied.RecoveredFromDamage());
  EXPECT_EQ(copied.All(), (std::map<std::string, PreferenceValue>{{"coins", PreferenceValue{"41"s}},
                                                                  {"game", PreferenceValue{"lines"s}},
                                                                  {"level", PreferenceValue{std::int64_t{3}}}}));
  EXPECT_EQ(store.GetString("coins"), "42");
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// While a game runs (it holds the data directory's lock) its log may be
// copied into the file at any moment, so a reader reads the file itself,
// in step with it.
TEST(SqlitePreferences, WhileAGameRunsItsSavesAreReadInStepWithIt) {
  ScopedTempDir dir;
  auto lock = InstanceLock::Take(dir.Path(), nullptr);
  ASSERT_TRUE(lock && lock->Locked());
  SqlitePreferences game(dir.Path());
  game.SetString("coins", "5");
  const SqlitePreferences reader(dir.Path(), {}, SqlitePreferences::Access::ReadOnly);
  game.SetString("coins", "6");
  EXPECT_EQ(reader.Get("coins"), PreferenceValue{"6"s});
}

// Another process holding locks on the shared index: SQLite's own retry
// would wait about ten seconds at every read and write. Every call of the
// store gives up within a frame instead; a read says it failed rather than
// answer "absent", and with the locks gone everything works again.
TEST(SqlitePreferences, LocksOnTheSharedIndexHeldElsewhereFreezeNoCall) {
  ScopedTempDir dir;
  SqlitePreferences prefs(dir.Path(), [](const std::string&) {});
  ASSERT_EQ(prefs.SetString("coins", "777"), WriteOutcome::Written);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open(ShmOf(prefs.FilePath()).c_str(), O_RDWR);
    // The write, checkpoint, recovery and reader locks (bytes 120 to 127
    // of the index); the byte after them is shared by every connection.
    struct flock locks {};
    locks.l_type = F_WRLCK;
    locks.l_whence = SEEK_SET;
    locks.l_start = 120;
    locks.l_len = 8;
    const char answer = fd >= 0 && ::fcntl(fd, F_SETLK, &locks) == 0 ? 'y' : 'n';
    [[maybe_unused]] auto written = ::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');

  using Clock = std::chrono::steady_clock;
  Clock::duration longest{};
  const auto timed = [&](const auto& call) {
    const auto start = Clock::now();
    call();
    longest = std::max(longest, Clock::now() - start);
  };
  ReadOutcome read;
  WriteOutcome write = WriteOutcome::Written;
  timed([&] { read = prefs.Read("coins"); });
  timed([&] { write = prefs.SetString("coins", "778"); });
  EXPECT_TRUE(read.failed) << "a read that cannot get in is not an absent key";
  EXPECT_NE(write, WriteOutcome::Written);
  timed([&] { prefs.All(); });
  timed([&] { prefs.SetMany({{"a", PreferenceValue{"1"s}}}); });
  EXPECT_LT(longest, std::chrono::milliseconds(200)) << "a call froze the game";

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(prefs.Read("coins").value, PreferenceValue{"777"s});
  EXPECT_EQ(prefs.SetString("coins", "779"), WriteOutcome::Written);
}

}  // namespace
}  // namespace engine
