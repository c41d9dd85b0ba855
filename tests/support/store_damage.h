#pragma once
// Damaged store files and what a page-by-page read of them can still find:
// a long-played store (124 rows over several pages), the damages a disk or
// another program does to it (truncations, a page of garbage at each
// position, a zeroed header, a log of another store left beside it), and
// for each the rows whose pages the damage spared. The salvage tests and the
// salvage table (bench/store_salvage_bench) compare the rows a recovered
// store keeps with these.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/preferences.h"

namespace testing_support {

using StoreBytes = std::vector<unsigned char>;
using StoreRowMap = std::map<std::string, engine::PreferenceValue>;

// The file of a store and its log (empty when there is none).
struct StoreFiles {
  StoreBytes file;
  StoreBytes log;
};

struct StoreDamage {
  std::string name;
  std::function<void(StoreFiles&)> apply;
  std::set<std::uint32_t> lostPages;  // pages the damage destroys (numbered from 1)
};

// The rows of a store played for long: the progress record, five boards,
// settings and backups.
StoreRowMap PlayedStoreRows();
// A closed store holding rows, made in dir; its files.
StoreFiles MakeStoreFiles(const std::filesystem::path& dir, const StoreRowMap& rows);
// Every damage of the table for a file of that many pages; foreignLog is
// the log of another store, open at the moment it was copied.
std::vector<StoreDamage> EveryDamage(std::uint32_t pages, const StoreBytes& foreignLog);
// A log of another store, left as a killed game leaves it.
StoreBytes ForeignLog(const std::filesystem::path& scratch);
// The rows of file whose pages (the cell's and its overflow pages) are not
// among lost: what a page-by-page read can still find.
StoreRowMap ReadableRows(const StoreBytes& intactFile, const std::set<std::uint32_t>& lost);
// Writes files as the store of dir.
void WriteStoreFiles(const std::filesystem::path& dir, const StoreFiles& files);
// Writes intact, damaged by damage, as the store of dir.
void WriteDamagedStore(const std::filesystem::path& dir, const StoreFiles& intact, const StoreDamage& damage);

}  // namespace testing_support
