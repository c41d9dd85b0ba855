#include "engine/storage/sqlite_preferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/quoted_text.h"
#include "engine/core/runtime.h"
#include "engine/storage/instance_lock.h"
#include "engine/storage/sqlite_support.h"
#include "engine/storage/store_files.h"
#include "engine/storage/store_salvage.h"

namespace engine {

namespace {

// Opening may wait longer than a write: nothing is on screen yet, and the
// other program is most likely a copy of this one in the middle of a commit.
constexpr int kOpenWaitMs = 2000;

// Thrown while opening: the file is damaged in the way the text says.
struct Damage {
  std::string what;
};

// A statement prepared once and reused: it must be reset after every use,
// however the use ended, or it would keep its read transaction open.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

 private:
  sqlite3_stmt* statement_;
};

void ReportToLog(const std::string& message) {
  if (auto* runtime = Runtime::TryCurrent()) {
    runtime->GetLog().Error(message);
  } else {
    std::fprintf(stderr, "error: %s\n", message.c_str());
  }
}

WriteOutcome Classify(int rc, int systemError) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return WriteOutcome::DiskFull;
    case SQLITE_READONLY:
      return WriteOutcome::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:  // the shared index locked elsewhere for longer than a call waits
      return WriteOutcome::Busy;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      // The system's reason is only current right after an I/O failure.
      if (systemError == ENOSPC || systemError == EDQUOT) return WriteOutcome::DiskFull;
      if (systemError == EROFS || systemError == EACCES || systemError == EPERM) return WriteOutcome::ReadOnly;
      return WriteOutcome::Failed;
    default:
      return WriteOutcome::Failed;
  }
}

// Why opening the file for play failed, when it is a refusal the game can
// play through: the disk is full or read-only (the index and the log cannot
// be made). Failed otherwise.
WriteOutcome OpeningRefusal(const sqlite::Failure& failure) {
  if (failure.PrimaryCode() == SQLITE_CANTOPEN) return WriteOutcome::ReadOnly;
  const WriteOutcome outcome = Classify(failure.Code(), failure.SystemError());
  if (outcome != WriteOutcome::Failed) return outcome;
  // Growing the shared index fails on a full disk without a reason of its own.
  switch (failure.Code()) {
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMMAP:
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_TRUNCATE:
      return WriteOutcome::DiskFull;
    default:
      return WriteOutcome::Failed;
  }
}

LostValues LossesOf(const StoreRows& salvaged) {
  LostValues losses{salvaged.lostGaps, {}};
  for (const auto& [key, value] : salvaged.rows) losses.kept.insert(key);
  return losses;
}

void RemoveWithCompanions(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const auto& path : {file, WalOf(file), ShmOf(file)}) std::filesystem::remove(path, ignored);
}

// Makes a complete store file holding rows under a name of its own, so that
// no half-made store is ever found under the real name; returns that name.
std::filesystem::path BuildStoreFile(const std::filesystem::path& target,
                                     const std::map<std::string, PreferenceValue>& rows) {
  const std::filesystem::path fresh = target.string() + ".new";
  RemoveWithCompanions(fresh);
  try {
    {
      sqlite::Db db = sqlite::Open(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      // Nobody reads this file before it is finished, so SQLite need not
      // sync each of its steps (the log's creation, the table, the rows,
      // the copy into the file on closing: about ten syncs, each of which
      // may stall for long on a busy disk, at a new player's first start).
      // The finished file is synced once below, before it takes the real
      // name.
      sqlite::Execute(db.get(), "PRAGMA synchronous=OFF", fresh);
      // journal_mode answers with the mode now in force; anything but WAL
      // means the file system refused it and the durability promise would
      // not hold.
      if (sqlite::Execute(db.get(), "PRAGMA journal_mode=WAL", fresh) != "wal")
        throw std::runtime_error("the file system does not support a write-ahead log");
      sqlite::Execute(db.get(), sqlite::kCreateTable, fresh);
      if (!rows.empty()) sqlite::InsertAll(db.get(), rows, fresh);
    }
    // Closing the last connection copied the log into the file and removed
    // it; should a log be left, it is part of the file.
    std::error_code ignored;
    if (std::filesystem::exists(WalOf(fresh), ignored)) SyncFile(WalOf(fresh));
    SyncFile(fresh);
  } catch (...) {
    RemoveWithCompanions(fresh);
    throw;
  }
  return fresh;
}

// Puts a file made by BuildStoreFile under the real name, replacing any file
// there in one step.
void PutInPlace(const std::filesystem::path& fresh, const std::filesystem::path& target) {
  std::error_code ignored;
  if (std::filesystem::exists(WalOf(fresh), ignored)) RenameDurably(WalOf(fresh), WalOf(target));
  RenameDurably(fresh, target);
}

// SQLite gives the log and the index it creates the permissions of the
// database file. Made beside a read-only file they stay read-only after the
// file is made writable again, and every write would still be refused.
void MatchCompanionPermissions(const std::filesystem::path& file) {
  if (::access(file.c_str(), W_OK) != 0) return;
  std::error_code error;
  const auto permissions = std::filesystem::status(file, error).permissions();
  if (error) return;
  for (const auto& companion : {WalOf(file), ShmOf(file)}) {
    if (std::filesystem::exists(companion, error) && ::access(companion.c_str(), W_OK) != 0)
      std::filesystem::permissions(companion, permissions, error);
  }
}

}  // namespace

struct SqlitePreferences::Connection {
  Connection(sqlite::Db opened, const std::filesystem::path& file) : db(std::move(opened)) {
    get = sqlite::Prepare(db.get(), "SELECT value FROM preferences WHERE key = ?1", file);
    upsert = sqlite::Prepare(db.get(),
                             "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                             file);
    remove = sqlite::Prepare(db.get(), "DELETE FROM preferences WHERE key = ?1", file);
    all = sqlite::Prepare(db.get(), "SELECT key, value FROM preferences ORDER BY key", file);
    begin = sqlite::Prepare(db.get(), "BEGIN IMMEDIATE", file);
    commit = sqlite::Prepare(db.get(), "COMMIT", file);
    rollback = sqlite::Prepare(db.get(), "ROLLBACK", file);
  }

  bool ReadOnly() const { return sqlite3_db_readonly(db.get(), "main") == 1; }

  // Members end in reverse order: the statements before their database.
  sqlite::Db db;
  sqlite::Statement get, upsert, remove, all, begin, commit, rollback;
};

SqlitePreferences::SqlitePreferences(const std::filesystem::path& dataDir, ErrorSink onError, Access access)
    : waits_(std::make_unique<sqlite::BoundedWaits>()),
      path_(dataDir / kFileName),
      onError_(onError ? std::move(onError) : ErrorSink(ReportToLog)),
      access_(access) {
  waits_->StartBudget(std::chrono::milliseconds(kOpenWaitMs));
  try {
    if (access_ == Access::ReadWrite) {
      OpenForPlay();
    } else {
      OpenForReading();
    }
  } catch (const sqlite::Failure& failure) {
    throw std::runtime_error("cannot open preferences database '" + path_.string() + "': " + failure.what());
  }
}

SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences::Connection> SqlitePreferences::OpenFile(int flags, Made made) const {
  sqlite::Db db = sqlite::Open(path_, flags, waits_->VfsName());
  sqlite3_busy_timeout(db.get(), kOpenWaitMs);
  // A file this store has just made whole and synced holds nothing but the
  // empty table: there is no damage to look for, and a new player's first
  // start spares the check's full read of the file.
  if (made == Made::Earlier) {
    // Closing the last connection copies the log into the file. A damaged
    // file must be kept as it was found, so that only happens once the file
    // has passed its checks.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (std::string damage = FindDamage(db.get(), path_); !damage.empty()) throw Damage{damage};
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  // Durability: the write-ahead log with synchronous=FULL syncs the log at
  // every commit. Surviving a killed process alone would need only NORMAL
  // (the log is in the OS cache once the commit returns), but NORMAL may
  // drop the last commits on power loss or an OS crash, and the last move or
  // coin is exactly what the player would miss. Writes are few (one per
  // move, purchase or setting), so one sync each is cheap.
  sqlite::Execute(db.get(), "PRAGMA synchronous=FULL", path_);
  // Freed pages are zeroed, so a salvage reading page by page never finds
  // an old value on a page the table no longer uses.
  sqlite::Execute(db.get(), "PRAGMA secure_delete=ON", path_);
  const bool readOnly = (flags & SQLITE_OPEN_READONLY) || sqlite3_db_readonly(db.get(), "main") == 1;
  if (!readOnly && sqlite::Execute(db.get(), "PRAGMA journal_mode=WAL", path_) != "wal")
    throw std::runtime_error("cannot use preferences database '" + path_.string() +
                             "': the file system does not support a write-ahead log");
  sqlite3_busy_timeout(db.get(), kWriteWaitMs);
  return std::make_unique<Connection>(std::move(db), path_);
}

void SqlitePreferences::OpenForPlay() {
  std::error_code ignored;
  if (!std::filesystem::exists(path_, ignored)) {
    // A directory that is missing or no directory is no place for saves at all.
    if (!std::filesystem::is_directory(path_.parent_path(), ignored))
      throw std::runtime_error("cannot open preferences database '" + path_.string() +
                               "': its directory does not exist");
    // Nothing saved yet: there is nothing to read, so the game plays from an
    // empty store in memory and makes the file at its first write (a new
    // player's first frame does not wait for the file's syncs). Should the
    // disk refuse the file then (full, or a read-only medium), it is made at
    // the first write the disk allows.
    connection_ = std::make_unique<Connection>(sqlite::OpenInMemory(), path_);
    writable_ = false;
    servingCopy_ = true;
    return;
  }
  try {
    // A log left by a killed game is read with the file: it must be its own.
    if (!LogBelongsToFile(path_)) throw Damage{"the write-ahead log beside it belongs to another store"};
    connection_ = OpenFile(SQLITE_OPEN_READWRITE);
  } catch (const Damage& damage) {
    Recover(damage.what);
    return;
  } catch (const sqlite::Failure& failure) {
    // In write-ahead-log mode even reading needs room and write access for
    // the shared index; on a read-only medium or a full disk only a copy can
    // be read.
    const WriteOutcome refusal = OpeningRefusal(failure);
    if (refusal == WriteOutcome::Failed || !std::filesystem::exists(path_, ignored)) throw;
    ServeCopy();
    refusal_ = refusal;
    return;
  }
  writable_ = !connection_->ReadOnly();
}

void SqlitePreferences::OpenForReading() {
  writable_ = false;
  std::error_code ignored;
  if (!std::filesystem::exists(path_, ignored)) {
    connection_ = std::make_unique<Connection>(sqlite::OpenInMemory(), path_);
    return;
  }
  // Opening the file, even read-only, would leave a log and an index
  // behind, so a copy (with the log of a game that was killed) is read. Only
  // while a game runs, and may copy its log into the file between the two
  // copies, is the file itself read, in step with its writer, whose index
  // is there already.
  if (!std::filesystem::exists(WalOf(path_), ignored) || !InstanceLock::IsHeld(path_.parent_path())) {
    ServeCopy();
    return;
  }
  try {
    connection_ = OpenFile(SQLITE_OPEN_READONLY);
  } catch (const Damage&) {
    ServeCopy();
  } catch (const sqlite::Failure& failure) {
    if (failure.PrimaryCode() != SQLITE_CANTOPEN) throw;
    ServeCopy();
  }
}

void SqlitePreferences::ServeCopy() {
  StoreRows copy = ReadStoreCopy(path_);
  sqlite::Db memory = sqlite::OpenInMemory();
  sqlite::InsertAll(memory.get(), copy.rows, path_);
  connection_ = std::make_unique<Connection>(std::move(memory), path_);
  writable_ = false;
  servingCopy_ = true;
  if (!copy.intact) {
    damagedInPlace_ = true;
    losses_ = LossesOf(copy);
    Report("the save file '" + path_.string() + "' is damaged (" + copy.damage + "); read the " +
           std::to_string(copy.rows.size()) + " saved values that could still be read; it cannot be repaired here");
  }
}

void SqlitePreferences::Recover(const std::string& damage) {
  connection_.reset();
  try {
    const StoreRows salvaged = ReadStoreCopy(path_);
    const std::filesystem::path fresh = BuildStoreFile(path_, salvaged.rows);
    const std::filesystem::path aside = DamagedCopyName(path_);
    // A copy, not a rename: until the fresh file replaces it in one step,
    // the damaged file stays under its name, so a crash in between finds it
    // again instead of finding nothing and starting a new player.
    CopyDurably(path_, aside);
    std::error_code ignored;
    if (std::filesystem::exists(WalOf(path_), ignored)) RenameDurably(WalOf(path_), WalOf(aside));
    std::filesystem::remove(ShmOf(path_), ignored);
    PutInPlace(fresh, path_);
    connection_ = OpenFile(SQLITE_OPEN_READWRITE);
    writable_ = !connection_->ReadOnly();
    damagedCopy_ = aside;
    losses_ = LossesOf(salvaged);
    Report("the save file '" + path_.string() + "' was damaged (" + damage + "); kept it as '" + aside.string() +
           "' and carried the " + std::to_string(salvaged.rows.size()) +
           " saved values that could still be read into a fresh file");
  } catch (const Damage& again) {
    throw std::runtime_error("the rebuilt save file '" + path_.string() + "' is damaged too (" + again.what + ")");
  } catch (const std::exception& error) {
    throw std::runtime_error("the save file '" + path_.string() + "' is damaged (" + damage +
                             ") and cannot be repaired: " + error.what());
  }
}

bool SqlitePreferences::CreateFile() {
  try {
    PutInPlace(BuildStoreFile(path_, {}), path_);
    return true;
  } catch (const std::exception& error) {
    Report("cannot make the save file '" + path_.string() + "' yet: " + error.what());
    creationRefusal_ = ::access(path_.parent_path().c_str(), W_OK) != 0 ? WriteOutcome::ReadOnly : WriteOutcome::DiskFull;
    return false;
  }
}

bool SqlitePreferences::ReopenForWriting() {
  if (access_ != Access::ReadWrite || damagedInPlace_) return false;
  std::error_code missing;
  const Made made = std::filesystem::exists(path_, missing) ? Made::Earlier : Made::JustNow;
  if (made == Made::JustNow) {
    // Only a store served from memory has no file; what it holds (nothing
    // was ever written to it) needs no carrying over.
    if (!CreateFile()) {
      refusal_ = creationRefusal_;
      return false;
    }
  }
  // A second connection to the same file would share the first one's
  // read-only view of it, so the file's own connection goes first; a copy
  // in memory shares nothing and stays until the file is writable.
  if (!servingCopy_) connection_.reset();
  MatchCompanionPermissions(path_);
  std::unique_ptr<Connection> reopened;
  try {
    reopened = OpenFile(SQLITE_OPEN_READWRITE, made);
  } catch (...) {
    // Still refused, or damaged meanwhile (which the next start repairs).
  }
  if (reopened && !reopened->ReadOnly()) {
    connection_ = std::move(reopened);
    writable_ = true;
    servingCopy_ = false;
    return true;
  }
  if (!connection_) {
    if (reopened) {
      connection_ = std::move(reopened);
    } else {
      ServeCopy();
    }
  }
  return false;
}

WriteOutcome SqlitePreferences::BeforeWrite(const std::string& what) {
  if (writable_ || ReopenForWriting()) return WriteOutcome::Written;
  if (refusal_ == WriteOutcome::DiskFull) {
    Report("cannot " + what + ": the disk of the save file '" + path_.string() + "' is full");
    return WriteOutcome::DiskFull;
  }
  Report("cannot " + what + ": the save file '" + path_.string() + "' is read-only");
  return WriteOutcome::ReadOnly;
}

WriteOutcome SqlitePreferences::Refused(int rc, const std::string& what) const {
  sqlite3* db = connection_->db.get();
  const WriteOutcome outcome = Classify(rc, sqlite3_system_errno(db));
  Report("cannot " + what + ": " + sqlite3_errmsg(db));
  return outcome;
}

ReadOutcome SqlitePreferences::Read(const std::string& key) const {
  waits_->StartBudget(std::chrono::milliseconds(kWriteWaitMs));
  sqlite3_stmt* get = connection_->get.get();
  ResetOnExit reset(get);
  if (sqlite3_bind_text64(get, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
    Report("cannot read preference " + Quoted(key));
    return {std::nullopt, true};
  }
  const int rc = sqlite3_step(get);
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) {
    Report("cannot read preference " + Quoted(key) + ": " + sqlite3_errmsg(connection_->db.get()));
    return {std::nullopt, true};
  }
  auto value = sqlite::ColumnValue(get, 0);
  // Only a foreign writer puts reals or blobs here; such a row is not a
  // value this store ever wrote, so it reads as absent.
  if (!value) Report("preference " + Quoted(key) + " holds neither text nor an integer; ignored");
  return {value, false};
}

WriteOutcome SqlitePreferences::Set(const std::string& key, const PreferenceValue& value) {
  waits_->StartBudget(std::chrono::milliseconds(kWriteWaitMs));
  const std::string what = "write preference " + Quoted(key);
  if (const WriteOutcome refused = BeforeWrite(what); refused != WriteOutcome::Written) return refused;
  sqlite3_stmt* upsert = connection_->upsert.get();
  ResetOnExit reset(upsert);
  if (!sqlite::BindEntry(upsert, key, value)) return Refused(SQLITE_ERROR, what);
  // A single statement outside BEGIN is its own transaction.
  const int rc = sqlite3_step(upsert);
  return rc == SQLITE_DONE ? WriteOutcome::Written : Refused(rc, what);
}

WriteOutcome SqlitePreferences::Delete(const std::string& key) {
  waits_->StartBudget(std::chrono::milliseconds(kWriteWaitMs));
  const std::string what = "delete preference " + Quoted(key);
  if (const WriteOutcome refused = BeforeWrite(what); refused != WriteOutcome::Written) return refused;
  sqlite3_stmt* remove = connection_->remove.get();
  ResetOnExit reset(remove);
  if (sqlite3_bind_text64(remove, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
    return Refused(SQLITE_ERROR, what);
  const int rc = sqlite3_step(remove);
  return rc == SQLITE_DONE ? WriteOutcome::Written : Refused(rc, what);
}

std::map<std::string, PreferenceValue> SqlitePreferences::All() const {
  waits_->StartBudget(std::chrono::milliseconds(kWriteWaitMs));
  std::map<std::string, PreferenceValue> values;
  sqlite3_stmt* all = connection_->all.get();
  ResetOnExit reset(all);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    std::string key = sqlite::ColumnText(all, 0);
    if (auto value = sqlite::ColumnValue(all, 1)) {
      values.emplace(std::move(key), std::move(*value));
    } else {
      Report("preference " + Quoted(key) + " holds neither text nor an integer; ignored");
    }
  }
  if (rc != SQLITE_DONE) Report(std::string("cannot list preferences: ") + sqlite3_errmsg(connection_->db.get()));
  return values;
}

WriteOutcome SqlitePreferences::SetMany(const std::map<std::string, PreferenceValue>& entries) {
  waits_->StartBudget(std::chrono::milliseconds(kWriteWaitMs));
  if (const WriteOutcome refused = BeforeWrite("write preferences"); refused != WriteOutcome::Written) return refused;
  Connection& c = *connection_;
  auto step = [](sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return sqlite3_step(statement);
  };
  if (const int rc = step(c.begin.get()); rc != SQLITE_DONE) return Refused(rc, "write preferences");
  for (const auto& [key, value] : entries) {
    ResetOnExit reset(c.upsert.get());
    const int rc = sqlite::BindEntry(c.upsert.get(), key, value) ? sqlite3_step(c.upsert.get()) : SQLITE_ERROR;
    if (rc != SQLITE_DONE) {
      const WriteOutcome outcome = Refused(rc, "write preference " + Quoted(key) + " (nothing was written)");
      step(c.rollback.get());
      return outcome;
    }
  }
  if (const int rc = step(c.commit.get()); rc != SQLITE_DONE) {
    const WriteOutcome outcome = Refused(rc, "write preferences (nothing was written)");
    // A failed COMMIT may leave the transaction open; end it so the next
    // write does not silently join it.
    if (!sqlite3_get_autocommit(c.db.get())) step(c.rollback.get());
    return outcome;
  }
  return WriteOutcome::Written;
}

void SqlitePreferences::EmptyLog() {
  if (!writable_ || servingCopy_) return;
  waits_->StartBudget(std::chrono::milliseconds(kWriteWaitMs));
  sqlite3_wal_checkpoint_v2(connection_->db.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqlitePreferences::Report(const std::string& what) const { onError_(what); }

}  // namespace engine
