#pragma once
// The preferences store on disk: one SQLite database file in the data
// directory, one row per key.
//
// Every write is one transaction (SetMany one for all its entries) and is
// durable once it answers Written, even if the process is killed right
// after. A refused write changes nothing and says why (see write_outcome.h):
// a full disk, a read-only file or medium, or the write lock held by another
// program. That last one is waited for only briefly (kWriteWaitMs), so a
// second copy of the game, or any program that keeps the file locked, never
// freezes this one: the caller keeps its data and tries again later.
//
// Opening checks the file. A damaged one (not a database, truncated, a page
// overwritten) is never written into: every value that can still be read is
// carried into a fresh file that takes its place, and the damaged file is
// kept beside it as "<file>.damaged-<date>-<time>" (with its write-ahead log)
// for whoever wants to look closer; RecoveredFromDamage() then answers true.
// A store file is only ever made complete under another name and renamed
// into place, so a file under the store's name that holds no table is damage
// too, never a new player.
//
// A read-only medium cannot even be opened by SQLite in write-ahead-log mode;
// the store then reads a copy of the file, answers every write ReadOnly, and
// tries the real file again at each write, so saving resumes when the medium
// does. Where there is no file yet the store starts empty in memory and
// makes the file at the first write (when the disk refuses it, full or
// read-only, at the first write it allows). Opened ReadOnly (for an export),
// the store never writes anything: not the file, not a repair, not a fresh
// file when there is none.
//
// Opening throws std::runtime_error with a message naming the file when the
// store cannot be used at all (a missing directory, a damaged file that
// cannot be replaced); after that no operation throws: a failed read reads
// as an absent key, and every failure is reported as an error line.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/preferences.h"
#include "engine/storage/bounded_waits.h"

namespace engine {

class SqlitePreferences final : public PreferencesStore {
 public:
  using ErrorSink = std::function<void(const std::string& message)>;
  enum class Access { ReadWrite, ReadOnly };

  static constexpr const char* kFileName = "prefs.sqlite3";
  // How long a call waits for another program's locks: long enough for
  // that program's own commit (well under a millisecond), short enough to
  // go unseen in a frame. Reads too: a read that cannot get in by then
  // fails (ReadOutcome::failed) instead of freezing the game.
  static constexpr int kWriteWaitMs = 10;

  // Opens (with ReadWrite creating when missing) the database kFileName
  // inside dataDir. Errors go to onError; by default to the current
  // runtime's log, or to standard error when there is no runtime.
  explicit SqlitePreferences(const std::filesystem::path& dataDir, ErrorSink onError = {},
                             Access access = Access::ReadWrite);
  SqlitePreferences(const SqlitePreferences&) = delete;
  SqlitePreferences& operator=(const SqlitePreferences&) = delete;
  ~SqlitePreferences() override;

  std::optional<PreferenceValue> Get(const std::string& key) const override { return Read(key).value; }
  ReadOutcome Read(const std::string& key) const override;
  WriteOutcome Set(const std::string& key, const PreferenceValue& value) override;
  WriteOutcome Delete(const std::string& key) override;
  std::map<std::string, PreferenceValue> All() const override;
  WriteOutcome SetMany(const std::map<std::string, PreferenceValue>& entries) override;
  bool RecoveredFromDamage() const override { return !damagedCopy_.empty() || damagedInPlace_; }
  std::optional<LostValues> Losses() const override { return losses_; }

  const std::filesystem::path& FilePath() const { return path_; }
  // Where the damaged file was kept; empty when none was found (or when a
  // read-only store found one it could not move).
  const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }
  // False while writes do not go straight to the file: before the first
  // write has made it, on a read-only medium, or in a store opened ReadOnly.
  bool Writable() const { return writable_; }
  // Copies what the log holds into the file and empties the log, for a copy
  // of the folder taken now: the next start then finds a log with nothing in
  // it, which it need not check. Does nothing while writes do not go to the
  // file, and leaves the log as it is when another connection holds it.
  void EmptyLog();

 private:
  struct Connection;

  void OpenForPlay();
  // Makes an empty store file; false (reported) when the disk refuses it.
  bool CreateFile();
  void OpenForReading();
  // Whether the file to open was made by this store a moment ago.
  enum class Made { Earlier, JustNow };
  std::unique_ptr<Connection> OpenFile(int flags, Made made = Made::Earlier) const;
  // Reads a copy of the file into memory; writes are then refused.
  void ServeCopy();
  void Recover(const std::string& damage);
  // Tries the real file again after it was refused as read-only.
  bool ReopenForWriting();
  // The outcome of a write that failed with SQLite result rc.
  WriteOutcome Refused(int rc, const std::string& what) const;
  WriteOutcome BeforeWrite(const std::string& what);
  void Report(const std::string& what) const;

  // First: every connection of the store sleeps through it.
  std::unique_ptr<sqlite::BoundedWaits> waits_;
  std::filesystem::path path_;
  ErrorSink onError_;
  Access access_;
  std::unique_ptr<Connection> connection_;
  bool writable_ = true;
  bool servingCopy_ = false;  // reads come from a copy in memory
  // Why writes are refused before they are tried: the medium is read-only
  // or the disk was too full to open the file for writing.
  WriteOutcome refusal_ = WriteOutcome::ReadOnly;
  WriteOutcome creationRefusal_ = WriteOutcome::ReadOnly;
  std::filesystem::path damagedCopy_;
  bool damagedInPlace_ = false;
  // What the rows read from a damaged file left out.
  std::optional<LostValues> losses_;
};

}  // namespace engine
