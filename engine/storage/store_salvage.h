#pragma once
// Reading a store file that must not change: a damaged one, before it is
// replaced, or one on a medium that refuses writes. The file and its
// write-ahead log are copied to a scratch directory and only the copy is
// opened, so not even SQLite's own housekeeping touches the original.
//
// A damaged copy gives up every row that can still be read: every page of
// the file and of its log is read for the rows on it (store_pages.h), so a
// broken page, a truncation or a broken header costs only the rows that
// were on the pages lost; SQLite's own scan of the table (from both ends,
// and again with the first page rebuilt from a fresh store's when nothing
// reads) has the last word on the rows it reaches. A log that does not
// belong to its file (the file alone is sound, with the log it is not) is
// left out, and stays with the kept damaged file.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/lost_values.h"
#include "engine/core/preferences.h"

struct sqlite3;

namespace engine {

struct StoreRows {
  std::map<std::string, PreferenceValue> rows;
  bool intact = false;  // the copy passed every check and every row was read
  std::string damage;   // what is wrong with it, when it is not intact
  // Where in the key order rows may be missing, when it is not intact (see
  // lost_values.h); none when every row was read.
  std::vector<KeyGap> lostGaps;
};

StoreRows ReadStoreCopy(const std::filesystem::path& file);

// What is wrong with the open store database db (its file is file, for
// messages): empty when it is sound. A database that cannot be checked at
// all for another reason (an I/O error, a lock) throws sqlite::Failure.
std::string FindDamage(sqlite3* db, const std::filesystem::path& file);
// False when the write-ahead log beside file (a killed game's) belongs to
// another store: read with it, the file would show that store's values.
bool LogBelongsToFile(const std::filesystem::path& file);
// The same for the file at path, with its log if one is beside it; what
// keeps it from opening at all counts as damage too.
std::string DamageOf(const std::filesystem::path& path);

}  // namespace engine
