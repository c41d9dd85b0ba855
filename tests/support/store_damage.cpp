/*
 * Builds a store full of rows, spoils copies of its bytes in memory and writes them to disk for a
 * test to open. EveryDamage pairs each way of spoiling the bytes with the pages it destroys, and
 * ReadableRows works out from the intact bytes and those pages which rows should survive. Pages
 * count from 1, so page n starts at byte (n - 1) * kPage.
 */
#include "support/store_damage.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/storage/sqlite_preferences.h"
#include "engine/storage/store_files.h"
#include "engine/storage/store_pages.h"

namespace testing_support {

namespace {

// Must equal the page size of the store's file, or lostPages would name the wrong pages.
constexpr std::size_t kPage = 4096;

StoreBytes ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return StoreBytes(bytes.begin(), bytes.end());
}

void WriteAll(const std::filesystem::path& path, const StoreBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes depend only on their offset, so each run makes the same garbage: offset 0 gets 11,
// offset 1 gets 48. A range past the end is clipped.
void Garble(StoreBytes& bytes, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count && i < bytes.size(); ++i)
    bytes[i] = static_cast<unsigned char>((i * 37 + 11) & 0xff);
}

std::set<std::uint32_t> PagesFrom(std::uint32_t first, std::uint32_t last) {
  std::set<std::uint32_t> pages;
  for (std::uint32_t n = first; n <= last; ++n) pages.insert(n);
  return pages;
}

}  // namespace

StoreRowMap PlayedStoreRows() {
  using engine::PreferenceValue;
  StoreRowMap rows;
  rows.emplace("UserProgress",
               PreferenceValue{std::string(R"({"coins":777,"purchasedItems":["no_ads","Ocean"],"currentGameId":"Lines"})")});
  const char* games[] = {"Lines", "LinesHexagonal", "TapMerge", "FallingBricks", "Blocks"};
  for (const char* game : games) {
    std::string field;
    // Each fifth cell is 0, the others powers of two: the first seven are 0, 2, 4, 8, 16, 0, 64.
    for (int i = 0; i < 81; ++i) field += (field.empty() ? "" : ",") + std::to_string((i * 7) % 5 == 0 ? 0 : 1 << (i % 9));
    rows.emplace(game, PreferenceValue{R"({"score":208,"topScore":900,"field":[)" + field + "]}"});
    rows.emplace(std::string("HowToSeen.") + game, PreferenceValue{std::int64_t{1}});
  }
  rows.emplace("Sfx", PreferenceValue{std::int64_t{1}});
  rows.emplace("ReducedMotion", PreferenceValue{std::int64_t{0}});
  // 13 rows exist by now, so this adds 111: Record1000 to Record1110.
  for (int i = 0; rows.size() < 124; ++i)
    rows.emplace("Record" + std::to_string(1000 + i),
                 PreferenceValue{R"({"score":)" + std::to_string(i) + R"(,"note":")" + std::string(140, 'a' + i % 26) + "\"}"});
  return rows;
}

StoreFiles MakeStoreFiles(const std::filesystem::path& dir, const StoreRowMap& rows) {
  {
    // The inner scope destroys prefs before the file is read; the log is returned empty without
    // looking on disk.
    engine::SqlitePreferences prefs(dir, [](const std::string&) {});
    prefs.SetMany(rows);
  }
  return {ReadAll(dir / engine::SqlitePreferences::kFileName), {}};
}

StoreBytes ForeignLog(const std::filesystem::path& scratch) {
  // A child writes into another store and is killed before it closes it:
  // its log is left as a crash leaves one.
  const pid_t child = ::fork();
  if (child == 0) {
    // Never deleted, and _exit runs no destructors: SQLite's last close would normally fold the
    // log into the file and remove it.
    auto* prefs = new engine::SqlitePreferences(scratch, [](const std::string&) {});
    prefs->SetString("UserProgress", R"({"coins":3})");
    for (int i = 0; i < 30; ++i) prefs->SetString("Other" + std::to_string(i), std::string(300, 'o'));
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
  return ReadAll(engine::WalOf(scratch / engine::SqlitePreferences::kFileName));
}

// A file of 3 pages gets 2 + 2 + 3 + 2 = 9 damages. The lambdas capture by value because they run
// after the loop variables are gone.
std::vector<StoreDamage> EveryDamage(std::uint32_t pages, const StoreBytes& foreignLog) {
  std::vector<StoreDamage> damages;
  for (std::uint32_t keep = 1; keep < pages; ++keep)
    damages.push_back({"truncated to " + std::to_string(keep) + " pages",
                       [keep](StoreFiles& f) { f.file.resize(keep * kPage); }, PagesFrom(keep + 1, pages)});
  // With keep = 1 the file ends at byte 5096: page 2 has 1000 bytes left, yet counts as lost.
  for (std::uint32_t keep = 1; keep < pages; ++keep)
    damages.push_back({"truncated inside page " + std::to_string(keep + 1),
                       [keep](StoreFiles& f) { f.file.resize(keep * kPage + 1000); }, PagesFrom(keep + 1, pages)});
  for (std::uint32_t page = 1; page <= pages; ++page)
    damages.push_back({"garbage over page " + std::to_string(page),
                       [page](StoreFiles& f) { Garble(f.file, (page - 1) * kPage, kPage); }, {page}});
  // Only SQLite's 100-byte file header goes; the cells of page 1 lie after it, so no page counts
  // as lost.
  damages.push_back({"header zeroed", [](StoreFiles& f) { std::fill(f.file.begin(), f.file.begin() + 100, 0); }, {}});
  damages.push_back({"another store's log beside it", [foreignLog](StoreFiles& f) { f.log = foreignLog; }, {}});
  return damages;
}

StoreRowMap ReadableRows(const StoreBytes& intactFile, const std::set<std::uint32_t>& lost) {
  StoreRowMap readable;
  for (const auto& [key, row] : engine::ReadRowsFromPages(intactFile)) {
    bool spared = true;
    // One lost page loses the whole row: a row on pages 4 and 9 is dropped when lost is {9}.
    for (std::uint32_t page : row.pages) spared = spared && !lost.contains(page);
    if (spared) readable.emplace(key, row.value);
  }
  return readable;
}

void WriteStoreFiles(const std::filesystem::path& dir, const StoreFiles& files) {
  const auto file = dir / engine::SqlitePreferences::kFileName;
  WriteAll(file, files.file);
  if (!files.log.empty()) WriteAll(engine::WalOf(file), files.log);
}

void WriteDamagedStore(const std::filesystem::path& dir, const StoreFiles& intact, const StoreDamage& damage) {
  // Damages work in place; the copy keeps intact usable for the next one.
  StoreFiles files = intact;
  damage.apply(files);
  WriteStoreFiles(dir, files);
}

}  // namespace testing_support
