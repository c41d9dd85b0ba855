#pragma once
// Small owning wrappers around the SQLite C interface, shared by the
// preferences store and the salvage of damaged store files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// A refused SQLite call: the message names the file, code is SQLite's
// (extended) result code and systemError the errno behind an I/O failure.
class Failure : public std::runtime_error {
 public:
  Failure(const std::string& message, int code, int systemError)
      : std::runtime_error(message), code_(code), systemError_(systemError) {}
  int Code() const { return code_; }
  int PrimaryCode() const { return code_ & 0xff; }
  int SystemError() const { return systemError_; }
  // The file is not a database or its structure is broken.
  bool IsDamage() const;

 private:
  int code_;
  int systemError_;
};

struct CloseDb {
  void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const;
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Settings that must come before SQLite starts; every use calls it first.
void ConfigureOnce();

// Opens file with SQLite's open flags (through the VFS named, or the
// system's); throws Failure. The connection uses extended result codes.
Db Open(const std::filesystem::path& file, int flags, const char* vfs = nullptr);
// A database that lives in memory only.
Db OpenInMemory();

// Prepares a statement kept for the connection's life; throws Failure.
Statement Prepare(sqlite3* db, const char* sql, const std::filesystem::path& file);
// Runs sql to its end and returns the first column of its first row (empty
// when there is none); throws Failure.
std::string Execute(sqlite3* db, const char* sql, const std::filesystem::path& file);

// A Failure for the connection's last error, in the words "cannot <what>
// '<file>': <SQLite's message>".
Failure LastFailure(sqlite3* db, const std::string& what, const std::filesystem::path& file);

// The store's table. The value column has no declared type on purpose: a
// column without type affinity stores exactly what is bound, so the text
// "42" stays text and typeof() tells a string from an integer on reading.
inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Column column of the current row as a store value; none for reals, blobs
// and nulls, which this store never writes.
std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement, int column);
std::string ColumnText(sqlite3_stmt* statement, int column);

// Binds key and value (text or integer) as parameters 1 and 2.
bool BindEntry(sqlite3_stmt* statement, const std::string& key, const PreferenceValue& value);

// Writes rows into db's preferences table in one transaction; throws Failure.
void InsertAll(sqlite3* db, const std::map<std::string, PreferenceValue>& rows, const std::filesystem::path& file);

}  // namespace engine::sqlite
