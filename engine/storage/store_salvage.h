#pragma once
// Reading a store file that must not change: a damaged one, before it is
// replaced, or one on a medium that refuses writes. The file and its
// write-ahead log are copied to a scratch directory and only the copy is
// opened, so not even SQLite's own housekeeping touches the original.
//
// A damaged copy gives up every row that can still be read: the table is
// scanned from both ends, so a broken page in the middle costs only the rows
// on it; when nothing reads at all, the first page (the file header and the
// table list, the same in every store this program makes) is rebuilt from a
// fresh store's and the scan tried again.

#include <filesystem>
#include <map>
#include <string>

#include "engine/storage/preferences.h"

struct sqlite3;

namespace engine {

struct StoreRows {
  std::map<std::string, PreferenceValue> rows;
  bool intact = false;  // the copy passed every check and every row was read
  std::string damage;   // what is wrong with it, when it is not intact
};

StoreRows ReadStoreCopy(const std::filesystem::path& file);

// What is wrong with the open store database db (its file is file, for
// messages): empty when it is sound. A database that cannot be checked at
// all for another reason (an I/O error, a lock) throws sqlite::Failure.
std::string FindDamage(sqlite3* db, const std::filesystem::path& file);

}  // namespace engine
