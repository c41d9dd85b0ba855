// The salvage table: a long-played store (124 rows) damaged in every way of
// the damage table, opened as the game opens it, and the rows the recovered
// store keeps (with their saved values) against the rows a page-by-page
// read of the damaged file can still find.
//
//   build/bench/store_salvage_bench

#include <cstdio>
#include <string>

#include "engine/storage/sqlite_preferences.h"
#include "support/scoped_temp_dir.h"
#include "support/store_damage.h"

int main() {
  using testing_support::ScopedTempDir;
  ScopedTempDir made, other;
  const auto rows = testing_support::PlayedStoreRows();
  const auto intact = testing_support::MakeStoreFiles(made.Path(), rows);
  const auto pages = static_cast<std::uint32_t>(intact.file.size() / 4096);
  std::printf("store: %zu rows on %u pages\n\n", rows.size(), pages);
  std::printf("| damage | rows readable page by page | rows kept | readable rows lost |\n|---|---|---|---|\n");
  std::size_t totalReadable = 0, totalKept = 0, totalLost = 0;
  for (const auto& damage : testing_support::EveryDamage(pages, testing_support::ForeignLog(other.Path()))) {
    ScopedTempDir dir;
    auto files = intact;
    damage.apply(files);
    testing_support::WriteStoreFiles(dir.Path(), files);
    engine::SqlitePreferences prefs(dir.Path(), [](const std::string&) {});
    const auto kept = prefs.All();
    const auto readable = testing_support::ReadableRows(intact.file, damage.lostPages);
    std::size_t keptSaved = 0, lost = 0;
    for (const auto& [key, value] : kept) keptSaved += rows.contains(key) && rows.at(key) == value;
    for (const auto& [key, value] : readable) {
      const auto it = kept.find(key);
      lost += it == kept.end() || it->second != value;
    }
    std::printf("| %s | %zu | %zu | %zu |\n", damage.name.c_str(), readable.size(), keptSaved, lost);
    totalReadable += readable.size();
    totalKept += keptSaved;
    totalLost += lost;
  }
  std::printf("| all | %zu | %zu | %zu |\n", totalReadable, totalKept, totalLost);
  return totalLost == 0 ? 0 : 1;
}
