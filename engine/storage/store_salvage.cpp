#include "engine/storage/store_salvage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/bounded_file.h"
#include "engine/core/quoted_text.h"
#include "engine/storage/sqlite_support.h"
#include "engine/storage/store_pages.h"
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
// The page size of every store this game makes (SQLite's default).
constexpr std::uint32_t kUsualPageSize = 4096;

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
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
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

using Bytes = std::vector<unsigned char>;

// The whole file; empty when it cannot be read.
Bytes ReadBytes(const std::filesystem::path& file) {
  const std::string bytes = ReadBoundedFile(file, std::numeric_limits<std::size_t>::max()).bytes;
  return Bytes(bytes.begin(), bytes.end());
}

// Writes bytes over the start of an existing file; false when not all of them were.
bool WriteOverStart(const std::filesystem::path& file, const Bytes& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  return ::close(fd) == 0 && done == bytes.size();
}

std::uint32_t BigEndian(const Bytes& bytes, std::size_t offset, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[offset + i];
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
  Bytes page = ReadBytes(blank);
  if (page.size() < kPageCountOffset + 4) return false;
  std::uint32_t pageSize = BigEndian(page, kPageSizeOffset, 2);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize == 0 || page.size() < pageSize) return false;
  page.resize(pageSize);

  std::error_code error;
  const auto size = std::filesystem::file_size(copy, error);
  if (error || size < pageSize) return false;
  const auto pages = static_cast<std::uint32_t>(size / pageSize);
  for (std::size_t i = 0; i < 4; ++i) page[kPageCountOffset + i] = static_cast<unsigned char>((pages >> (8 * (3 - i))) & 0xff);

  return WriteOverStart(copy, page);
}

// SQLite reads a last page the file ends inside of as if the rest were
// zeros, and may take what it finds there for values: only whole pages are
// scanned.
void DropPartialPage(const std::filesystem::path& copy, const Bytes& fileBytes) {
  std::uint32_t pageSize = fileBytes.size() > kPageSizeOffset + 2 ? BigEndian(fileBytes, kPageSizeOffset, 2) : 0;
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) pageSize = kUsualPageSize;
  std::error_code error;
  const auto size = std::filesystem::file_size(copy, error);
  if (!error && size % pageSize != 0) std::filesystem::resize_file(copy, size - size % pageSize, error);
}

constexpr const char* kForeignLog = "the write-ahead log beside it belongs to another store";

// Whether the log beside file belongs to it, judged on withLog (a copy of
// the file and its log): when the file alone is sound, its log must keep it
// sound and keep most of its rows, since no play of the game deletes more
// than a few; a log of another store does neither (SQLite applies any log
// whose own checksums hold).
bool LogFitsFile(const std::filesystem::path& file, const std::filesystem::path& withLog,
                 const std::filesystem::path& scratch) {
  const std::filesystem::path alone = scratch / "judged-alone.sqlite3";
  CopyDurably(file, alone);
  if (!DamageOf(alone).empty()) return true;  // nothing sound to judge it by
  if (!DamageOf(withLog).empty()) return false;
  const Scan before = ScanRows(alone);
  const Scan after = ScanRows(withLog);
  std::size_t kept = 0;
  for (const auto& [key, value] : before.rows) kept += after.rows.contains(key);
  return kept * 2 >= before.rows.size();
}

}  // namespace

bool LogBelongsToFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(WalOf(file), error)) return true;
  // An empty log (emptied into its file) adds nothing to whatever file it is beside.
  if (std::filesystem::file_size(WalOf(file), error) == 0 && !error) return true;
  ScratchDir scratch;
  const std::filesystem::path copy = scratch.Path() / "copy.sqlite3";
  CopyDurably(file, copy);
  CopyDurably(WalOf(file), WalOf(copy));
  return LogFitsFile(file, copy, scratch.Path());
}

// The damage FindDamage names in the file at path, or what keeps it from
// opening at all.
std::string DamageOf(const std::filesystem::path& path) {
  try {
    sqlite::Db db = sqlite::Open(path, SQLITE_OPEN_READWRITE);
    // The file is judged, not changed: its log stays a log.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return FindDamage(db.get(), path);
  } catch (const sqlite::Failure& failure) {
    return failure.what();
  }
}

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
  const bool hasLog = std::filesystem::exists(WalOf(file), error);
  if (hasLog) CopyDurably(WalOf(file), WalOf(copy));
  const bool foreignLog = hasLog && !LogFitsFile(file, copy, scratch.Path());
  result.damage = foreignLog ? kForeignLog : DamageOf(copy);
  if (result.damage.empty()) {
    Scan scan = ScanRows(copy);
    if (scan.complete) {
      result.rows = std::move(scan.rows);
      result.intact = true;
      return result;
    }
    result.damage = "some saved values cannot be read";
  }

  // Damaged. A log that does not fit its file (another store's, left
  // beside it) would make SQLite read the other store's pages into this
  // one: it is left out.
  const std::filesystem::path alone = scratch.Path() / "alone.sqlite3";
  const bool logFits = hasLog && !foreignLog;
  if (hasLog) CopyDurably(file, alone);
  // The pages as they are in the file: the copies may have taken in the log
  // when SQLite closed them.
  const Bytes fileBytes = ReadBytes(file);
  const Bytes logBytes = logFits ? ReadBytes(WalOf(copy)) : Bytes();
  PageRows found = ReadRowsFromPages(fileBytes);
  if (logFits) {
    for (auto& [key, row] : ReadRowsFromLog(logBytes, fileBytes)) found.insert_or_assign(key, std::move(row));
  }
  result.lostGaps = FindLostKeyGaps(fileBytes, logFits ? &logBytes : nullptr);
  const std::filesystem::path scanned = hasLog && !logFits ? alone : copy;
  DropPartialPage(scanned, fileBytes);
  Scan scan = ScanRows(scanned);
  if (scan.rows.empty() && !scan.complete && RebuildFirstPage(scanned, scratch.Path())) scan = ScanRows(scanned);
  // A row read whole from a page that is there in full is the saved value;
  // SQLite, reading a damaged file, may read a short last page padded with
  // zeros. Its scan gives what the pages do not.
  result.rows = std::move(scan.rows);
  for (auto& [key, row] : found) result.rows.insert_or_assign(key, std::move(row.value));
  return result;
}

}  // namespace engine
