// The salvage table: a long-played store (124 rows) damaged in every way of
// the damage table, opened as the game opens it, and the rows the recovered
// store keeps (with their saved values) against the rows a page-by-page
// read of the damaged file can still find; then of the saved rows not kept,
// how many the store names as possibly lost (the notice tells the player
// from that), and of all the keys it names, how many it did keep (never).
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
  std::printf(
      "| damage | rows readable page by page | rows kept | readable rows lost | rows not kept | of those named lost |"
      "\n|---|---|---|---|---|---|\n");
  std::size_t totalReadable = 0, totalKept = 0, totalLost = 0, totalGone = 0, totalNamed = 0;
  for (const auto& damage : testing_support::EveryDamage(pages, testing_support::ForeignLog(other.Path()))) {
    ScopedTempDir dir;
    testing_support::WriteDamagedStore(dir.Path(), intact, damage);
    engine::SqlitePreferences prefs(dir.Path(), [](const std::string&) {});
    const auto kept = prefs.All();
    const auto readable = testing_support::ReadableRows(intact.file, damage.lostPages);
    std::size_t keptSaved = 0, lost = 0;
    for (const auto& [key, value] : kept) keptSaved += rows.contains(key) && rows.at(key) == value;
    for (const auto& [key, value] : readable) {
      const auto it = kept.find(key);
      lost += it == kept.end() || it->second != value;
    }
    const auto losses = prefs.Losses();
    std::size_t gone = 0, named = 0;
    for (const auto& [key, value] : rows) {
      if (kept.contains(key)) continue;
      ++gone;
      named += losses && losses->MayHaveLost(key);
    }
    std::printf("| %s | %zu | %zu | %zu | %zu | %zu |\n", damage.name.c_str(), readable.size(), keptSaved, lost, gone,
                named);
    totalGone += gone;
    totalNamed += named;
    totalReadable += readable.size();
    totalKept += keptSaved;
    totalLost += lost;
  }
  std::printf("| all | %zu | %zu | %zu | %zu | %zu |\n", totalReadable, totalKept, totalLost, totalGone, totalNamed);
  return totalLost == 0 && totalNamed == totalGone ? 0 : 1;
}
