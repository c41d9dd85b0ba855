// Writes the disk refuses, on a real small disk: a full one, a read-only
// medium, a read-only file. Each refusal must say why, change nothing, and
// give way to normal saving as soon as the disk allows it again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "support/scoped_temp_dir.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/private_tmpfs.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing_support::ChildChecks;
using testing_support::PrivateTmpfs;
using testing_support::ScopedTempDir;

// Every test mounts a disk of this size: 1 << 20 is 1,048,576 bytes, so each 64 KiB value written
// below takes a sixteenth of it.
constexpr std::size_t kDiskBytes = 1 << 20;

// Drops each error line, because these tests judge a refusal by the WriteOutcome returned and by
// what is read back.
SqlitePreferences::ErrorSink Quiet() {
  return [](const std::string&) {};
}

// Makes a value comparable and printable in one step. An absent value becomes "<absent>", so a
// lost key fails its check with a readable message instead of dereferencing an empty optional.
// Integer 7 and text "7" both give "7", so this cannot tell the two kinds apart.
std::string Text(const std::optional<PreferenceValue>& value) {
  if (!value) return "<absent>";
  if (const auto* text = std::get_if<std::string>(&*value)) return *text;
  return std::to_string(std::get<std::int64_t>(*value));
}

// Each body returns its failures as text, which becomes a single expectation here: an empty string
// passes, anything else is printed. That is why the bodies collect results in ChildChecks and
// return early with a message when the disk cannot be set up.
void RunOrSkip(std::size_t bytes, const std::function<std::string(PrivateTmpfs&)>& body) {
  ScopedTempDir dir;
  const auto report = testing_support::RunOnPrivateTmpfs(dir.Path(), bytes, body);
  // GTEST_SKIP returns from this function, so the empty report is never dereferenced below. It
  // leaves only RunOrSkip, so a test should do nothing after calling it.
  if (!report) GTEST_SKIP() << "this system gives no process a mount namespace of its own";
  EXPECT_EQ(*report, "");
}

TEST(SqliteRefusedWrites, AFullDiskIsSaidChangesNothingAndSavingResumesWithSpace) {
  RunOrSkip(kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    // This one store stays open while the disk fills and empties, so saving has to resume without
    // a reopen.
    SqlitePreferences prefs(disk.Path(), Quiet());
    check.Expect(prefs.SetString("coins", "1") == WriteOutcome::Written, "the first write landed");
    // The lambda's return type is deduced, so every return must be a std::string like the others;
    // without the s suffix this would be a const char* and would not compile.
    if (!disk.Fill()) return "cannot fill the disk"s;
    const std::string big(64 * 1024, 'b');  // more than any page already in the log
    check.Expect(prefs.SetString("coins", big) == WriteOutcome::DiskFull, "a single write says the disk is full");
    check.Expect(prefs.SetMany({{"coins", PreferenceValue{big}}, {"board", PreferenceValue{big}}}) ==
                     WriteOutcome::DiskFull,
                 "a transaction says the disk is full");
    check.Expect(Text(prefs.Get("coins")) == "1", "the refused writes changed nothing: " + Text(prefs.Get("coins")));
    // "board" was never saved before, so any value here could only come from the refused
    // transaction.
    check.Expect(!prefs.Get("board"), "no half of the transaction landed");

    disk.Empty();
    check.Expect(prefs.SetMany({{"coins", PreferenceValue{big}}, {"board", PreferenceValue{"b"s}}}) ==
                     WriteOutcome::Written,
                 "with space back the same write lands");
    // A second store on the same directory reads the values through its own open, so the check
    // does not rest on what prefs holds.
    SqlitePreferences reopened(disk.Path(), Quiet());
    check.Expect(Text(reopened.Get("coins")) == big && Text(reopened.Get("board")) == "b", "and is kept");
    return check.Report();
  });
}

TEST(SqliteRefusedWrites, AReadOnlyMediumIsReadAndSavingResumesWhenItIsWritableAgain) {
  RunOrSkip(kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    {
      // The scope closes the store before the remount, since Linux refuses to make a filesystem
      // read-only while a file on it is open for writing.
      SqlitePreferences prefs(disk.Path(), Quiet());
      prefs.SetString("coins", "7");
    }
    const auto before = std::filesystem::file_size(disk.Path() / SqlitePreferences::kFileName);
    if (!disk.RemountReadOnly()) return "cannot remount read-only"s;

    // SQLite cannot even read a write-ahead-log file here on its own.
    SqlitePreferences prefs(disk.Path(), Quiet());
    check.Expect(Text(prefs.Get("coins")) == "7", "the saved value is read: " + Text(prefs.Get("coins")));
    // A medium that refuses writes must not be mistaken for a damaged file: the store is
    // unwritable, yet reports no recovery.
    check.Expect(!prefs.Writable() && !prefs.RecoveredFromDamage(), "a sound file on a read-only medium");
    check.Expect(prefs.SetString("coins", "8") == WriteOutcome::ReadOnly, "a write says read-only");
    check.Expect(prefs.SetMany({{"coins", PreferenceValue{"8"s}}}) == WriteOutcome::ReadOnly,
                 "a transaction says read-only");
    check.Expect(Text(prefs.Get("coins")) == "7", "and changes nothing");

    // Adding the report first keeps any failures already collected from being lost in this early
    // return.
    if (!disk.RemountWritable()) return check.Report() + "cannot remount writable";
    // The store was opened while the medium was read-only, so it must notice the change at the
    // write itself.
    check.Expect(prefs.SetString("coins", "9") == WriteOutcome::Written, "the next write finds the medium writable");
    check.Expect(prefs.Writable(), "and the store stays writable");
    SqlitePreferences reopened(disk.Path(), Quiet());
    check.Expect(Text(reopened.Get("coins")) == "9", "the write is kept: " + Text(reopened.Get("coins")));
    check.Expect(before > 0, "the file existed");
    return check.Report();
  });
}

TEST(SqliteRefusedWrites, AReadOnlyFileIsReadAndSavingResumesWhenItIsWritableAgain) {
  RunOrSkip(kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    const auto file = disk.Path() / SqlitePreferences::kFileName;
    {
      SqlitePreferences prefs(disk.Path(), Quiet());
      prefs.SetString("coins", "7");
    }
    // Capabilities go before the permission change: a process that may override file permissions,
    // as root usually can, would write to the file despite its mode.
    if (!disk.DropCapabilities()) return "cannot give up capabilities"s;
    // This replaces the whole mode with 0400 on the file alone; the directory keeps its own
    // permissions.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);

    SqlitePreferences prefs(disk.Path(), Quiet());
    check.Expect(Text(prefs.Get("coins")) == "7", "the saved value is read");
    check.Expect(prefs.SetString("coins", "8") == WriteOutcome::ReadOnly, "a write says read-only");
    check.Expect(Text(prefs.Get("coins")) == "7", "and changes nothing");

    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    check.Expect(prefs.SetString("coins", "9") == WriteOutcome::Written, "the next write finds the file writable");
    SqlitePreferences reopened(disk.Path(), Quiet());
    check.Expect(Text(reopened.Get("coins")) == "9", "the write is kept: " + Text(reopened.Get("coins")));
    return check.Report();
  });
}

TEST(SqliteRefusedWrites, OpenedForReadingNothingIsEverWritten) {
  RunOrSkip(kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    {
      // No store at all: reading one makes no file.
      SqlitePreferences empty(disk.Path(), Quiet(), SqlitePreferences::Access::ReadOnly);
      check.Expect(empty.All().empty(), "no values");
      check.Expect(empty.SetString("a", "1") == WriteOutcome::ReadOnly, "writes are refused");
      check.Expect(std::filesystem::is_empty(disk.Path()), "and no file was made");
    }
    {
      SqlitePreferences prefs(disk.Path(), Quiet());
      prefs.SetString("coins", "7");
    }
    // Directory order is unspecified, so the names are sorted to make two listings comparable.
    // Only names are compared, not contents.
    const auto listing = [&] {
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(disk.Path()))
        names.push_back(entry.path().filename().string());
      std::sort(names.begin(), names.end());
      return names;
    };
    const auto files = listing();
    {
      SqlitePreferences reader(disk.Path(), Quiet(), SqlitePreferences::Access::ReadOnly);
      check.Expect(Text(reader.Get("coins")) == "7", "a writable medium is read too");
    }
    // Compared after the reader has closed, so a file left by opening, reading or closing would
    // show.
    check.Expect(listing() == files, "reading left no file behind");
    if (!disk.RemountReadOnly()) return "cannot remount read-only"s;
    SqlitePreferences prefs(disk.Path(), Quiet(), SqlitePreferences::Access::ReadOnly);
    check.Expect(Text(prefs.Get("coins")) == "7", "a read-only medium is read: " + Text(prefs.Get("coins")));
    return check.Report();
  });
}

// A game that starts on a full disk or a read-only medium with its saves
// intact plays on them: the store opens, reads every value, refuses writes
// saying why, and saves again once the disk allows.
TEST(SqliteRefusedWrites, AStoreOpensOnAFullDiskAndOnAReadOnlyMedium) {
  RunOrSkip(kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    {
      SqlitePreferences prefs(disk.Path(), Quiet());
      prefs.SetString("coins", "777");
    }
    const std::string big(64 * 1024, 'b');
    if (!disk.Fill()) return "cannot fill the disk"s;
    // An exception from opening becomes a failed check, so the read-only half below still runs.
    try {
      SqlitePreferences prefs(disk.Path(), Quiet());
      check.Expect(Text(prefs.Get("coins")) == "777", "full: the saves are read: " + Text(prefs.Get("coins")));
      check.Expect(prefs.SetString("coins", big) == WriteOutcome::DiskFull, "full: a write says the disk is full");
      disk.Empty();
      // 778 is the value the read-only half expects to find.
      check.Expect(prefs.SetString("coins", "778") == WriteOutcome::Written, "full: with space back it saves");
    } catch (const std::exception& error) {
      check.Expect(false, "full: the store does not open: "s + error.what());
    }
    // Repeated because an exception above may have skipped the first call and left the disk full.
    disk.Empty();
    if (!disk.RemountReadOnly()) return "cannot remount read-only"s;
    try {
      // Preparing the directory must also get through on a read-only medium; if it throws, the
      // catch below reports it.
      PrepareDataDir(disk.Path());
      SqlitePreferences prefs(disk.Path(), Quiet());
      check.Expect(Text(prefs.Get("coins")) == "778", "read-only: the saves are read: " + Text(prefs.Get("coins")));
      check.Expect(prefs.SetString("coins", "779") == WriteOutcome::ReadOnly, "read-only: a write says so");
      if (!disk.RemountWritable()) return "cannot remount writable"s;
      check.Expect(prefs.SetString("coins", "780") == WriteOutcome::Written, "read-only: writable again it saves");
    } catch (const std::exception& error) {
      check.Expect(false, "read-only: the store does not open: "s + error.what());
    }
    return check.Report();
  });
}

// A new player's store has no file until its first write; a disk that
// refuses that file (full, read-only) is said at each write, and the file
// comes with the first write the disk allows.
TEST(SqliteRefusedWrites, ANewPlayersFileIsMadeAtTheFirstWriteTheDiskAllows) {
  RunOrSkip(kDiskBytes, [](PrivateTmpfs& disk) {
    ChildChecks check;
    // Each row pairs a way to refuse writes with its undoing and the outcome expected in between.
    const struct {
      const char* name;
      std::function<bool()> refuse, allow;
      WriteOutcome refusal;
    } refusals[] = {
        {"full", [&] { return disk.Fill(); }, [&] { disk.Empty(); return true; }, WriteOutcome::DiskFull},
        {"read-only", [&] { return disk.RemountReadOnly(); }, [&] { return disk.RemountWritable(); },
         WriteOutcome::ReadOnly},
    };
    for (const auto& r : refusals) {
      const std::string name = std::string(r.name) + ": ";
      // Both rounds use the same directory, so the "3" saved by the first would break the second's
      // check that nothing is read. Clearing and creating it must come before refuse(), while the
      // disk still takes changes.
      std::filesystem::remove_all(disk.Path() / "saves");
      const auto dir = disk.Path() / "saves";
      std::filesystem::create_directory(dir);
      if (!r.refuse()) return name + "cannot refuse writes";
      try {
        SqlitePreferences prefs(dir, Quiet());
        check.Expect(!prefs.Get("coins"), name + "nothing is read");
        // The values 1, 2 and 3 differ so that the final read shows which write landed: only 3 was
        // allowed.
        check.Expect(prefs.SetString("coins", "1") == r.refusal, name + "the first write says why");
        check.Expect(prefs.SetMany({{"coins", PreferenceValue{"2"s}}}) == r.refusal, name + "and so does the next");
        if (!r.allow()) return name + "cannot allow writes again";
        check.Expect(prefs.SetString("coins", "3") == WriteOutcome::Written, name + "the disk allows: it saves");
        SqlitePreferences reopened(dir, Quiet());
        check.Expect(Text(reopened.Get("coins")) == "3", name + "and it is kept: " + Text(reopened.Get("coins")));
      } catch (const std::exception& error) {
        check.Expect(false, name + "the store does not open: " + error.what());
        // Lifts the refusal so that the next round can clear and recreate its directory.
        r.allow();
      }
    }
    return check.Report();
  });
}

}  // namespace
}  // namespace engine
