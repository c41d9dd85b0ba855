#include "engine/storage/store_salvage.h"

#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/quoted_text.h"
#include "engine/storage/sqlite_support.h"
#include "engine/storage/store_files.h"

namespace engine {

namespace {

constexpr std::size_t kDamageTextBytes = 200;
// The schema version every store of this game has: SQLite's default, since
// no version of the game ever set one.
constexpr const char* kSchemaVersionText = "0";
// Where SQLite keeps the page size and the page count in the file header.
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kPageCountOffset = 28;

struct Scan {
  std::map<std::string, PreferenceValue> rows;
  bool complete = false;
};

// A stored value as the game can keep it: a text or an integer as it is, a
// blob as the text of its bytes (another program's way of writing a text),
// a whole real as an integer; none for the rest, which stays in the kept
// damaged file.
std::optional<PreferenceValue> SalvagedValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      const int size = sqlite3_column_bytes(statement, column);
      return PreferenceValue{bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string()};
    }
    case SQLITE_FLOAT: {
      const double number = sqlite3_column_double(statement, column);
      // Within what an integer holds exactly, and whole.
      if (!(std::abs(number) < 9.0e15) || std::trunc(number) != number) return std::nullopt;
      return PreferenceValue{static_cast<std::int64_t>(number)};
    }
    default:
      return sqlite::ColumnValue(statement, column);
  }
}

// Reads rows in key order (or reverse) until the end or the first error.
bool ScanInOrder(sqlite3* db, const char* sql, std::map<std::string, PreferenceValue>& rows) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    return false;
  }
  sqlite::Statement statement(raw);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (auto value = SalvagedValue(raw, 1)) rows.insert_or_assign(sqlite::ColumnText(raw, 0), std::move(*value));
  }
  return rc == SQLITE_DONE;
}

Scan ScanRows(const std::filesystem::path& copy) {
  Scan scan;
  try {
    sqlite::Db db = sqlite::Open(copy, SQLITE_OPEN_READWRITE);
    // Stricter checks of every cell read: a broken page fails instead of
    // giving garbage rows.
    sqlite3_exec(db.get(), "PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
    scan.complete = ScanInOrder(db.get(), "SELECT key, value FROM preferences ORDER BY key", scan.rows);
    if (!scan.complete) ScanInOrder(db.get(), "SELECT key, value FROM preferences ORDER BY key DESC", scan.rows);
  } catch (const sqlite::Failure&) {
    scan.complete = false;
  }
  return scan;
}

std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian(const std::vector<char>& bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

// Writes the first page of a fresh, empty store over the copy's first page,
// with the copy's page count; false when there is nothing to patch.
bool RebuildFirstPage(const std::filesystem::path& copy, const std::filesystem::path& scratch) {
  const std::filesystem::path blank = scratch / "blank.sqlite3";
  {
    sqlite::Db db = sqlite::Open(blank, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite::Execute(db.get(), "PRAGMA journal_mode=WAL", blank);
    sqlite::Execute(db.get(), sqlite::kCreateTable, blank);
  }
  std::vector<char> page = ReadBytes(blank);
  if (page.size() < kPageCountOffset + 4) return false;
  std::uint32_t pageSize = BigEndian(page, kPageSizeOffset, 2);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize == 0 || page.size() < pageSize) return false;
  page.resize(pageSize);

  std::error_code error;
  const auto size = std::filesystem::file_size(copy, error);
  if (error || size < pageSize) return false;
  const auto pages = static_cast<std::uint32_t>(size / pageSize);
  for (std::size_t i = 0; i < 4; ++i) page[kPageCountOffset + i] = static_cast<char>((pages >> (8 * (3 - i))) & 0xff);

  std::fstream out(copy, std::ios::binary | std::ios::in | std::ios::out);
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

std::string FindDamage(sqlite3* db, const std::filesystem::path& file) {
  try {
    // Every store this program makes has its table from the first moment it
    // exists under its name; an empty or foreign file has none.
    if (sqlite::Execute(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'", file) ==
        "0")
      return "it holds no table of saved values";
    const std::string verdict = sqlite::Execute(db, "PRAGMA integrity_check(1)", file);
    if (verdict != "ok") return "integrity check: " + Shortened(verdict, kDamageTextBytes);
    // A later version of the game may keep its values differently: played
    // on, its saves would be overwritten by a game that cannot read them.
    if (const std::string version = sqlite::Execute(db, "PRAGMA user_version", file); version != kSchemaVersionText)
      return "it was written by a later version of the game (schema version " + version + ")";
    // This game writes texts and integers only; anything else was written
    // by another program, and would read as absent and be overwritten.
    if (const std::string key = sqlite::Execute(
            db, "SELECT key FROM preferences WHERE typeof(value) NOT IN ('text', 'integer') LIMIT 1", file);
        !key.empty())
      return "the value under " + Quoted(key) + " is of a kind this game never writes";
    return {};
  } catch (const sqlite::Failure& failure) {
    if (failure.IsDamage()) return sqlite3_errstr(failure.Code());
    throw;
  }
}

StoreRows ReadStoreCopy(const std::filesystem::path& file) {
  StoreRows result;
  ScratchDir scratch;
  const std::filesystem::path copy = scratch.Path() / "copy.sqlite3";
  CopyDurably(file, copy);
  std::error_code error;
  if (std::filesystem::exists(WalOf(file), error)) CopyDurably(WalOf(file), WalOf(copy));

  try {
    sqlite::Db db = sqlite::Open(copy, SQLITE_OPEN_READWRITE);
    result.damage = FindDamage(db.get(), copy);
  } catch (const sqlite::Failure& failure) {
    result.damage = failure.what();
  }
  Scan scan = ScanRows(copy);
  if (scan.rows.empty() && !scan.complete && RebuildFirstPage(copy, scratch.Path())) scan = ScanRows(copy);
  result.rows = std::move(scan.rows);
  result.intact = result.damage.empty() && scan.complete;
  if (!result.intact && result.damage.empty()) result.damage = "some saved values cannot be read";
  return result;
}

}  // namespace engine
