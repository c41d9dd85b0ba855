/*
 * Turns SQLite's result codes into exceptions and its raw handles into owning pointers. Open
 * yields a connection, Prepare and Execute run SQL on it, and BindEntry and ColumnValue carry
 * preference values into and out of a statement. InsertAll joins these into one transaction;
 * BindEntry answers with a bool, which InsertAll turns into a Failure.
 */
#include "engine/storage/sqlite_support.h"

#include <sqlite3.h>

namespace engine::sqlite {

// Compares the low byte, so extended codes count too: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff
// is 11, SQLITE_CORRUPT.
bool Failure::IsDamage() const { return PrimaryCode() == SQLITE_CORRUPT || PrimaryCode() == SQLITE_NOTADB; }

// The v2 close accepts statements that are still open and frees the connection after the last is
// finalized, so either owner may go first.
void CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

// Must run before another call on db, which could replace the error it reads.
Failure LastFailure(sqlite3* db, const std::string& what, const std::filesystem::path& file) {
  return Failure("cannot " + what + " '" + file.string() + "': " + sqlite3_errmsg(db), sqlite3_extended_errcode(db),
                 sqlite3_system_errno(db));
}

// SQLite gives every connection a bulk allocation for its page cache up
// front (about 90 KB); the store's file is a few pages, taken as needed.
// It also lays out a pool of small blocks per connection (about 120 KB,
// every block written when the connection opens) to spare the allocator:
// the store runs a statement or two per move, so the pool only weighs on
// the game's memory. Must come before SQLite starts, so once, before the
// first use.
void ConfigureOnce() {
  static const bool configured = [] {
    const bool pageCache = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    const bool noPool = sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0) == SQLITE_OK;
    return pageCache && noPool;
  }();
  (void)configured;
}

Db Open(const std::filesystem::path& file, int flags, const char* vfs) {
  ConfigureOnce();
  sqlite3* raw = nullptr;
  // NOMUTEX drops the lock inside the connection, so two threads must not use one connection at
  // the same time.
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, vfs);
  // SQLite usually returns a handle even when opening fails; owning it before the check closes it
  // on the throw. It is null when SQLite could not allocate it, and then only rc can supply the
  // message.
  Db db(raw);
  if (rc != SQLITE_OK) {
    if (!db) throw Failure("cannot open '" + file.string() + "': " + sqlite3_errstr(rc), rc, 0);
    throw LastFailure(db.get(), "open", file);
  }
  sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

Db OpenInMemory() {
  Db db = Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  Execute(db.get(), kCreateTable, ":memory:");
  return db;
}

Statement Prepare(sqlite3* db, const char* sql, const std::filesystem::path& file) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    throw LastFailure(db, "use", file);
  }
  return Statement(raw);
}

std::string Execute(sqlite3* db, const char* sql, const std::filesystem::path& file) {
  Statement statement = Prepare(db, sql, file);
  std::string first;
  int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_ROW) {
    // Copied before the next step, which invalidates the column's memory. Later rows are stepped
    // through but dropped, so an error after the first row still throws.
    first = ColumnText(statement.get(), 0);
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
  }
  if (rc != SQLITE_DONE) throw LastFailure(db, "use", file);
  return first;
}

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return PreferenceValue{static_cast<std::int64_t>(sqlite3_column_int64(statement, column))};
    case SQLITE_TEXT:
      return PreferenceValue{ColumnText(statement, column)};
    default:
      return std::nullopt;
  }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text must be fetched before the size: fetching may convert the value, and the size then
  // counts the converted bytes. Passing that size keeps any NUL inside the text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool BindEntry(sqlite3_stmt* statement, const std::string& key, const PreferenceValue& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so key and value need not outlive this call.
  bool bound = sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  if (const auto* text = std::get_if<std::string>(&value)) {
    return bound &&
           sqlite3_bind_text64(statement, 2, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  }
  return bound && sqlite3_bind_int64(statement, 2, std::get<std::int64_t>(value)) == SQLITE_OK;
}

void InsertAll(sqlite3* db, const std::map<std::string, PreferenceValue>& rows, const std::filesystem::path& file) {
  // IMMEDIATE takes the write lock here, so a lock held elsewhere fails before any row is written.
  // Outside the try because a failed BEGIN leaves nothing to roll back.
  Execute(db, "BEGIN IMMEDIATE", file);
  try {
    Statement insert = Prepare(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)", file);
    for (const auto& [key, value] : rows) {
      if (!BindEntry(insert.get(), key, value) || sqlite3_step(insert.get()) != SQLITE_DONE)
        throw LastFailure(db, "write", file);
      // Without the reset, binding the next row would be refused as misuse.
      sqlite3_reset(insert.get());
    }
    Execute(db, "COMMIT", file);
  } catch (...) {
    // By now insert is finalized and the Failure already holds its message, so the rollback cannot
    // alter it. Some errors, such as a full disk, may make SQLite roll back by itself; autocommit
    // is then on again and there is nothing to undo.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace engine::sqlite
