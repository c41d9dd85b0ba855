// A damaged store file is recovered, never trusted: whatever the damage,
// opening gives a store that holds only values that really were saved (all
// of them when the damage spared the table), says that it recovered, and
// keeps the damaged file byte for byte beside the fresh one.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/scoped_temp_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/store_damage.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing_support::ScopedTempDir;
using Bytes = std::vector<char>;
using Rows = std::map<std::string, PreferenceValue>;

constexpr std::size_t kPage = 4096;

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Enough rows to spread the table over several pages under an inner root
// page, as a long-played store with several games has.
Rows SavedRows() {
  Rows rows;
  rows.emplace("UserProgress", PreferenceValue{R"({"coins":123,"purchasedItems":["Ocean"]})"s});
  rows.emplace("Sfx", PreferenceValue{std::int64_t{1}});
  for (int i = 0; i < 40; ++i) {
    const std::string key = "Game" + std::to_string(100 + i);
    rows.emplace(key, PreferenceValue{R"({"score":)" + std::to_string(i) + R"(,"field":[)" + std::string(300, '2') + "]}"});
  }
  return rows;
}

// "" when actual holds exactly the rows of expected; otherwise the keys that
// differ, without the long values.
std::string Difference(const Rows& expected, const Rows& actual) {
  std::string missing, changed, extra;
  for (const auto& [key, value] : expected) {
    auto it = actual.find(key);
    if (it == actual.end()) {
      missing += " " + key;
    } else if (it->second != value) {
      changed += " " + key;
    }
  }
  for (const auto& [key, value] : actual)
    if (!expected.contains(key)) extra += " " + key;
  std::string difference;
  if (!missing.empty()) difference += "missing:" + missing + "; ";
  if (!changed.empty()) difference += "changed:" + changed + "; ";
  if (!extra.empty()) difference += "invented:" + extra + "; ";
  return difference;
}

struct DamageCase {
  const char* name;
  std::function<void(Bytes&)> damage;
  bool tableSpared;  // every saved row must come back
};

void Garble(Bytes& bytes, std::size_t from, std::size_t count) {
  for (std::size_t i = from; i < from + count && i < bytes.size(); ++i)
    bytes[i] = static_cast<char>((i * 37 + 11) & 0xff);
}

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class StoreRecovery : public ::testing::TestWithParam<DamageCase> {};

TEST_P(StoreRecovery, OpensToARecoveredStoreThatKeepsTheDamagedFile) {
  const DamageCase& c = GetParam();
  ScopedTempDir dir;
  const Rows saved = SavedRows();
  {
    SqlitePreferences prefs(dir.Path());
    ASSERT_EQ(prefs.SetMany(saved), WriteOutcome::Written);
  }
  const auto file = dir.Path() / SqlitePreferences::kFileName;
  Bytes bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 4 * kPage) << "the table should span several pages";
  c.damage(bytes);
  WriteFile(file, bytes);

  std::vector<std::string> errors;
  Rows recovered;
  {
    SqlitePreferences prefs(dir.Path(), [&](const std::string& line) { errors.push_back(line); });
    EXPECT_TRUE(prefs.RecoveredFromDamage()) << "a damaged file opened as if it were sound";
    ASSERT_FALSE(prefs.DamagedCopy().empty());
    EXPECT_EQ(prefs.DamagedCopy().parent_path(), dir.Path());
    EXPECT_NE(prefs.DamagedCopy().filename().string().find("prefs.sqlite3.damaged-"), std::string::npos);
    EXPECT_TRUE(ReadFile(prefs.DamagedCopy()) == bytes) << "the damaged file is kept as it was";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(prefs.DamagedCopy().string()), std::string::npos) << errors[0];
    recovered = prefs.All();
    // The fresh file takes writes.
    EXPECT_EQ(prefs.SetString("after", "yes"), WriteOutcome::Written);
  }
  const Rows& carried = recovered;
  // Only values that were saved, each exactly as saved.
  Rows savedAndKept;
  for (const auto& [key, value] : saved)
    if (carried.contains(key)) savedAndKept.emplace(key, value);
  EXPECT_EQ(Difference(savedAndKept, carried), "");
  if (c.tableSpared) {
    EXPECT_EQ(Difference(saved, carried), "") << "rows lost though the table was not damaged";
  }
  RecordProperty("rowsRecovered", static_cast<int>(carried.size()));

  // The fresh file is sound: the next start finds nothing wrong.
  SqlitePreferences reopened(dir.Path());
  EXPECT_FALSE(reopened.RecoveredFromDamage());
  Rows written = recovered;
  written.emplace("after", PreferenceValue{"yes"s});
  EXPECT_EQ(Difference(written, reopened.All()), "");
}

const DamageCase kDamageCases[] = {
    {"TruncatedToNothing", [](Bytes& b) { b.clear(); }, false},
    {"TruncatedInsideTheHeader", [](Bytes& b) { b.resize(50); }, false},
    {"TruncatedAfterTheFirstPage", [](Bytes& b) { b.resize(kPage); }, false},
    {"TruncatedInsideTheTable", [](Bytes& b) { b.resize(2 * kPage + 100); }, false},
    {"TruncatedByOnePage", [](Bytes& b) { b.resize(b.size() - kPage); }, false},
    {"HeaderOverwritten", [](Bytes& b) { Garble(b, 0, 100); }, true},
    {"FirstPageOverwritten", [](Bytes& b) { Garble(b, 0, kPage); }, true},
    {"ATablePageOverwritten", [](Bytes& b) { Garble(b, 3 * kPage, kPage); }, false},
    {"ReplacedByText", [](Bytes& b) {
       const std::string text = "these are not the saves you are looking for\n";
       b.assign(text.begin(), text.end());
     }, false},
};

INSTANTIATE_TEST_SUITE_P(Damage, StoreRecovery, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A killed game leaves its latest commits in the write-ahead log; damage
// to the file must not cost them.
TEST(StoreRecoveryWithLog, CommitsStillInTheLogAreCarriedOver) {
  ScopedTempDir live, crashed;
  const Rows saved = SavedRows();
  {
    SqlitePreferences prefs(live.Path());
    ASSERT_EQ(prefs.SetMany(saved), WriteOutcome::Written);
  }
  SqlitePreferences prefs(live.Path());
  const PreferenceValue latest{R"({"coins":124})"s};
  ASSERT_EQ(prefs.Set("UserProgress", latest), WriteOutcome::Written);
  // What a kill leaves: the file and its log, while the store is open.
  const auto name = std::string(SqlitePreferences::kFileName);
  Bytes main = ReadFile(live.Path() / name);
  const Bytes log = ReadFile(live.Path() / (name + "-wal"));
  ASSERT_FALSE(log.empty());
  Garble(main, 3 * kPage, kPage);  // a page the last commit did not touch
  WriteFile(crashed.Path() / name, main);
  WriteFile(crashed.Path() / (name + "-wal"), log);

  SqlitePreferences reopened(crashed.Path(), [](const std::string&) {});
  EXPECT_TRUE(reopened.RecoveredFromDamage());
  EXPECT_EQ(reopened.Get("UserProgress"), latest) << "the commit in the log was lost";
  EXPECT_TRUE(ReadFile(reopened.DamagedCopy()) == main);
  EXPECT_TRUE(ReadFile(reopened.DamagedCopy().string() + "-wal") == log) << "the log is kept with its file";
}

// Opened for an export, a damaged file is read as far as it goes and left
// exactly as it is.
TEST(StoreRecoveryWithLog, ReadingADamagedFileRepairsNothing) {
  ScopedTempDir dir;
  const Rows saved = SavedRows();
  {
    SqlitePreferences prefs(dir.Path());
    ASSERT_EQ(prefs.SetMany(saved), WriteOutcome::Written);
  }
  const auto file = dir.Path() / SqlitePreferences::kFileName;
  Bytes bytes = ReadFile(file);
  Garble(bytes, 0, 100);
  WriteFile(file, bytes);

  std::vector<std::string> errors;
  SqlitePreferences reader(dir.Path(), [&](const std::string& line) { errors.push_back(line); },
                           SqlitePreferences::Access::ReadOnly);
  EXPECT_TRUE(reader.RecoveredFromDamage());
  EXPECT_EQ(Difference(saved, reader.All()), "");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
  EXPECT_TRUE(ReadFile(file) == bytes) << "the damaged file was changed";
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1u) << "reading made no file";
}

// What this game never writes is damage too: a value of a foreign kind
// (another program wrote a blob where a text belongs) would read as absent
// and be overwritten, and a store of a later schema version would be played
// on by a game that cannot read it. Both are kept aside as they were, the
// player is told once, and every value that can be kept is carried over.
TEST(StoreRecoveryOfForeignContent, ForeignKindsAndLaterSchemasAreKeptAsideAndTold) {
  const struct {
    const char* name;
    const char* plant;
    Rows expected;  // besides the saved rows that were not touched
  } cases[] = {
      {"a blob where a text belongs", "UPDATE preferences SET value = CAST('{\"coins\":777}' AS BLOB) WHERE key = 'UserProgress'",
       {{"UserProgress", PreferenceValue{R"({"coins":777})"s}}}},
      {"a whole real", "UPDATE preferences SET value = 1.0 WHERE key = 'Sfx'", {{"Sfx", PreferenceValue{std::int64_t{1}}}}},
      {"a later schema version", "PRAGMA user_version = 2", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempDir dir;
    Rows saved = SavedRows();
    {
      SqlitePreferences prefs(dir.Path());
      ASSERT_EQ(prefs.SetMany(saved), WriteOutcome::Written);
      sqlite3* raw = nullptr;
      ASSERT_EQ(sqlite3_open(prefs.FilePath().c_str(), &raw), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(raw, c.plant, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
      sqlite3_close(raw);
    }
    const Bytes planted = ReadFile(dir.Path() / SqlitePreferences::kFileName);
    std::vector<std::string> errors;
    {
      SqlitePreferences prefs(dir.Path(), [&](const std::string& line) { errors.push_back(line); });
      EXPECT_TRUE(prefs.RecoveredFromDamage()) << "played on without a word";
      ASSERT_FALSE(prefs.DamagedCopy().empty());
      EXPECT_TRUE(ReadFile(prefs.DamagedCopy()) == planted) << "the original is kept as it was";
      for (const auto& [key, value] : c.expected) saved.insert_or_assign(key, value);
      EXPECT_EQ(Difference(saved, prefs.All()), "");
      ASSERT_EQ(errors.size(), 1u);
    }
    SqlitePreferences reopened(dir.Path());
    EXPECT_FALSE(reopened.RecoveredFromDamage()) << "told once";
  }
}

// Salvage keeps every row a page-by-page read can still find: the rows on
// the pages a damage spared come back with their saved values, whatever the
// damage did to the pages around them, and nothing is invented.
TEST(StoreSalvage, EveryRowOnAPageTheDamageSparedIsKept) {
  ScopedTempDir made, other;
  const auto rows = testing_support::PlayedStoreRows();
  const auto intact = testing_support::MakeStoreFiles(made.Path(), rows);
  const auto pages = static_cast<std::uint32_t>(intact.file.size() / kPage);
  ASSERT_GE(pages, 5u) << "the rows should spread over several pages";
  ASSERT_EQ(Difference(rows, testing_support::ReadableRows(intact.file, {})), "") << "the page reader misses rows";

  for (const auto& damage : testing_support::EveryDamage(pages, testing_support::ForeignLog(other.Path()))) {
    SCOPED_TRACE(damage.name);
    ScopedTempDir dir;
    testing_support::WriteDamagedStore(dir.Path(), intact, damage);
    SqlitePreferences prefs(dir.Path(), [](const std::string&) {});
    EXPECT_TRUE(prefs.RecoveredFromDamage());
    const Rows kept = prefs.All();
    const Rows readable = testing_support::ReadableRows(intact.file, damage.lostPages);
    Rows readableKept, savedKept;
    for (const auto& [key, value] : kept) {
      if (readable.contains(key)) readableKept.emplace(key, value);
      if (rows.contains(key)) savedKept.emplace(key, value);
    }
    EXPECT_EQ(Difference(readable, readableKept), "") << readableKept.size() << " of " << readable.size() << " kept";
    Rows savedValues;
    for (const auto& [key, value] : savedKept) savedValues.emplace(key, rows.at(key));
    EXPECT_EQ(Difference(savedValues, savedKept), "") << "a kept value differs from the saved one";
  }
}

}  // namespace
}  // namespace engine
