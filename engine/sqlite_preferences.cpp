#include "engine/sqlite_preferences.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/runtime.h"

namespace engine {

namespace {

// The value column has no declared type on purpose: a column without type
// affinity stores exactly what is bound, so the text "42" stays text and
// typeof() tells a string from an integer on reading.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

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

bool BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

void ReportToLog(const std::string& message) {
  if (auto* runtime = Runtime::TryCurrent()) {
    runtime->GetLog().Error(message);
  } else {
    std::fprintf(stderr, "error: %s\n", message.c_str());
  }
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::filesystem::path& dataDir, ErrorSink onError)
    : path_(dataDir / kFileName), onError_(onError ? std::move(onError) : ErrorSink(ReportToLog)) {
  try {
    Open();
  } catch (...) {
    Close();
    throw;
  }
}

SqlitePreferences::~SqlitePreferences() { Close(); }

void SqlitePreferences::Open() {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw std::runtime_error("cannot open preferences database '" + path_.string() + "': " + why);
  }
  sqlite3_extended_result_codes(db_, 1);
  // A second copy of the game on the same data directory waits briefly for
  // the other's write instead of failing at once.
  sqlite3_busy_timeout(db_, 2000);

  // Durability: the write-ahead log with synchronous=FULL syncs the log at
  // every commit. Surviving a killed process alone would need only NORMAL
  // (the log is in the OS cache once the commit returns), but NORMAL may drop
  // the last commits on power loss or an OS crash, and the last move or coin
  // is exactly what the player would miss. Writes are few (one per move,
  // purchase or setting), so one sync each is cheap.
  Execute("PRAGMA synchronous=FULL");

  // journal_mode answers with the mode now in force; anything but WAL means
  // the file system refused it and the durability promise would not hold.
  if (Execute("PRAGMA journal_mode=WAL") != "wal") {
    throw std::runtime_error("cannot use preferences database '" + path_.string() +
                             "': the file system does not support a write-ahead log");
  }
  Execute(kCreateTable);

  get_ = Prepare("SELECT value FROM preferences WHERE key = ?1");
  upsert_ = Prepare(
      "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
      "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  delete_ = Prepare("DELETE FROM preferences WHERE key = ?1");
  all_ = Prepare("SELECT key, value FROM preferences ORDER BY key");
  begin_ = Prepare("BEGIN IMMEDIATE");
  commit_ = Prepare("COMMIT");
  rollback_ = Prepare("ROLLBACK");
}

void SqlitePreferences::Close() noexcept {
  for (auto* statement : {get_, upsert_, delete_, all_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
  get_ = upsert_ = delete_ = all_ = begin_ = commit_ = rollback_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

sqlite3_stmt* SqlitePreferences::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error("cannot use preferences database '" + path_.string() + "': " + sqlite3_errmsg(db_));
  }
  return statement;
}

// Runs a set-up statement once and returns the first column of its first row
// (empty when it has none); used only while opening, so it may throw.
std::string SqlitePreferences::Execute(const char* sql) {
  sqlite3_stmt* statement = Prepare(sql);
  std::string first;
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    first = text ? text : "";
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
  }
  std::string why = sqlite3_errmsg(db_);
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) throw std::runtime_error("cannot use preferences database '" + path_.string() + "': " + why);
  return first;
}

std::optional<PreferenceValue> SqlitePreferences::Get(const std::string& key) const {
  ResetOnExit reset(get_);
  if (!BindText(get_, 1, key)) {
    Report("cannot read preference '" + key + "'");
    return std::nullopt;
  }
  int rc = sqlite3_step(get_);
  if (rc == SQLITE_DONE) return std::nullopt;
  if (rc != SQLITE_ROW) {
    Report("cannot read preference '" + key + "'");
    return std::nullopt;
  }
  return ReadValue(get_, 0, key);
}

std::optional<PreferenceValue> SqlitePreferences::ReadValue(sqlite3_stmt* statement, int column,
                                                            const std::string& key) const {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return PreferenceValue{static_cast<std::int64_t>(sqlite3_column_int64(statement, column))};
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      int size = sqlite3_column_bytes(statement, column);
      return PreferenceValue{std::string(text ? text : "", static_cast<std::size_t>(size))};
    }
    default:
      // Only a foreign writer puts reals or blobs here; such a row is not a
      // value this store ever wrote, so it reads as absent.
      Report("preference '" + key + "' holds neither text nor an integer; ignored");
      return std::nullopt;
  }
}

bool SqlitePreferences::Upsert(const std::string& key, const PreferenceValue& value) {
  ResetOnExit reset(upsert_);
  bool bound = BindText(upsert_, 1, key);
  if (const auto* text = std::get_if<std::string>(&value)) {
    bound = bound && BindText(upsert_, 2, *text);
  } else {
    bound = bound && sqlite3_bind_int64(upsert_, 2, std::get<std::int64_t>(value)) == SQLITE_OK;
  }
  return bound && sqlite3_step(upsert_) == SQLITE_DONE;
}

void SqlitePreferences::Set(const std::string& key, const PreferenceValue& value) {
  // A single statement outside BEGIN is its own transaction.
  if (!Upsert(key, value)) Report("cannot write preference '" + key + "': " + sqlite3_errmsg(db_));
}

void SqlitePreferences::Delete(const std::string& key) {
  ResetOnExit reset(delete_);
  if (!BindText(delete_, 1, key) || sqlite3_step(delete_) != SQLITE_DONE) {
    Report("cannot delete preference '" + key + "': " + sqlite3_errmsg(db_));
  }
}

std::map<std::string, PreferenceValue> SqlitePreferences::All() const {
  std::map<std::string, PreferenceValue> values;
  ResetOnExit reset(all_);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(all_, 0)));
    if (auto value = ReadValue(all_, 1, key)) values.emplace(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) Report(std::string("cannot list preferences: ") + sqlite3_errmsg(db_));
  return values;
}

void SqlitePreferences::SetMany(const std::map<std::string, PreferenceValue>& entries) {
  auto step = [](sqlite3_stmt* statement) {
    ResetOnExit reset(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
  };
  if (!step(begin_)) {
    Report(std::string("cannot write preferences: ") + sqlite3_errmsg(db_));
    return;
  }
  for (const auto& [key, value] : entries) {
    if (!Upsert(key, value)) {
      Report("cannot write preference '" + key + "': " + sqlite3_errmsg(db_) + "; nothing was written");
      step(rollback_);
      return;
    }
  }
  if (!step(commit_)) {
    Report(std::string("cannot write preferences: ") + sqlite3_errmsg(db_) + "; nothing was written");
    // A failed COMMIT may leave the transaction open; end it so the next
    // write does not silently join it.
    if (!sqlite3_get_autocommit(db_)) step(rollback_);
  }
}

void SqlitePreferences::Report(const std::string& what) const { onError_(what); }

}  // namespace engine
