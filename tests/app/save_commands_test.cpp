/*
 * Checks how saves leave a store as JSON text and come back. ImportSaves and ReadImportText answer
 * with nothing on success and with a reason on refusal, so the tests compare against nullopt or
 * search the message. A refused file must leave the store as it was, while an accepted one is
 * merged over the keys already there. SQLite is used where values have to survive a reopen, and
 * memory or refusing stores elsewhere.
 */
#include "app/save_commands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "support/scoped_temp_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/refusing_store.h"

namespace numbricks::app {
namespace {

using engine::PreferenceValue;
using namespace std::string_literals;

// The keys go in as b, Sfx, a and must come out as Sfx, a, b, since capitals sort before small
// letters. The string "12" stays quoted while the integer 0 is bare.
TEST(SaveCommands, ExportWritesEveryKeySortedWithItsKind) {
  engine::MemoryPreferences prefs;
  prefs.SetString("b", R"({"score":1})");
  prefs.SetInt("Sfx", 0);
  prefs.SetString("a", "12");
  std::string text = ExportSaves(prefs);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // The ordered type keeps the order of the text; plain json would sort the keys itself and hide
  // an unsorted export.
  auto json = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(json.dump(), R"({"Sfx":0,"a":"12","b":"{\"score\":1}"})");
}

TEST(SaveCommands, ImportThenExportGivesBackTheSameKeysAndValues) {
  // "digits" must stay a string though it looks like a number, and "big" and "small" are the two
  // ends of the 64-bit range.
  const std::string saves = R"({
    "UserProgress": "{\"coins\":7,\"purchasedItems\":[\"no_ads\"]}",
    "Lines": "{\"score\":3,\"topScore\":9,\"field\":[0,2,4]}",
    "TapMerge": "",
    "digits": "42",
    "Sfx": 1,
    "big": 9223372036854775807,
    "small": -9223372036854775808
  })";
  testing_support::ScopedTempDir dir;
  {
    // The inner scope closes this store before the next one opens the same directory, so the
    // values below are read from disk.
    engine::SqlitePreferences prefs(dir.Path());
    ASSERT_EQ(ImportSaves(prefs, saves), std::nullopt);
  }
  engine::SqlitePreferences reopened(dir.Path());
  EXPECT_EQ(reopened.Get("digits"), PreferenceValue{"42"s});
  EXPECT_EQ(reopened.Get("big"), PreferenceValue{std::numeric_limits<std::int64_t>::max()});
  EXPECT_EQ(reopened.Get("small"), PreferenceValue{std::numeric_limits<std::int64_t>::min()});
  // Both sides are parsed into the sorting json type, so the order of keys in the literal above
  // does not matter.
  EXPECT_EQ(nlohmann::json::parse(ExportSaves(reopened)), nlohmann::json::parse(saves));

  // And the export itself imports into another store unchanged.
  engine::MemoryPreferences copy;
  ASSERT_EQ(ImportSaves(copy, ExportSaves(reopened)), std::nullopt);
  EXPECT_EQ(copy.All(), reopened.All());
}

TEST(SaveCommands, ImportKeepsKeysTheFileDoesNotName) {
  engine::MemoryPreferences prefs;
  prefs.SetInt("Sfx", 1);
  prefs.SetString("Lines", "old");
  ASSERT_EQ(ImportSaves(prefs, R"({"Lines":"new"})"), std::nullopt);
  EXPECT_EQ(prefs.GetInt("Sfx"), 1);
  EXPECT_EQ(prefs.GetString("Lines"), "new");
}

// "huge" is one above the largest value the round trip accepts and "tiny" one below the smallest.
// In the NUL case the first object fills bytes 0 to 8, hence offset 9.
TEST(SaveCommands, ABadFileIsRejectedWithItsReasonAndChangesNothing) {
  struct Case {
    std::string text;
    const char* mentions;
  };
  // Every bad value comes after a good one, so a partial import would show.
  const Case cases[] = {
      {"", "JSON"},
      {R"({"a":"x",)", "JSON"},
      {R"(["a","b"])", "object"},
      {R"("UserProgress")", "object"},
      {R"({"a":"x","coins":1.5})", "'coins'"},
      {R"({"a":"x","flag":true})", "'flag'"},
      {R"({"a":"x","gone":null})", "'gone'"},
      {R"({"a":"x","list":[1]})", "'list'"},
      {R"({"a":"x","nested":{"b":1}})", "'nested'"},
      {R"({"a":"x","huge":9223372036854775808})", "'huge'"},
      {R"({"a":"x","huger":18446744073709551616})", "'huger'"},
      {R"({"a":"x","tiny":-9223372036854775809})", "'tiny'"},
      {R"({"a":"x","vast":4e11686})", "JSON"},  // past every floating-point range
      // Deep nesting is read without recursion and dropped the same way.
      {std::string(100000, '[') + std::string(100000, ']'), "object"},
      {R"({"a":"x","deep":)" + std::string(100000, '[') + std::string(100000, ']') + "}", "'deep'"},
      // One object and nothing after it: the parser alone stops at a NUL.
      {"{\"a\":\"x\"}\0{\"a\":\"y\"}"s, "NUL byte at offset 9"},
      {"{\"a\":\"x\"}\0"s, "NUL byte"},
      {R"({"a":"x"} {"a":"y"})", "JSON"},
      {R"({"a":"x"},)", "JSON"},
  };
  for (const auto& c : cases) {
    engine::MemoryPreferences prefs;
    prefs.SetString("a", "original");
    prefs.SetInt("Sfx", 1);
    auto before = prefs.All();
    // Equal contents alone could hide a write that was undone; the count shows that none took
    // place.
    int writes = prefs.WriteCount();

    auto error = ImportSaves(prefs, c.text);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_NE(error->find(c.mentions), std::string::npos) << c.text << ": " << *error;
    EXPECT_EQ(prefs.All(), before) << c.text;
    EXPECT_EQ(prefs.WriteCount(), writes) << c.text;
  }
}

TEST(SaveCommands, ErrorLinesQuoteKeysEscapedAndShortened) {
  struct Case {
    std::string key;
    std::string shown;
  };
  const Case cases[] = {
      {"line\nbreak", "'line\\nbreak'"},
      {"\x1b[31mred\x1b[0m", "'\\x1b[31mred\\x1b[0m'"},
      {"it's", "'it\\'s'"},
      {"right\u202eleft", "'right\\u202eleft'"},
      {"m\u00fcnze", "'m\u00fcnze'"},  // letters of any script are kept
      {std::string(300, 'k'), "'" + std::string(64, 'k') + "'... (300 bytes)"},
  };
  for (const Case& c : cases) {
    engine::MemoryPreferences prefs;
    // A list of pairs that start with a string becomes an object, here the key with 1.5. That
    // value is bound to be refused, which brings the key into the message.
    nlohmann::json file = {{c.key, 1.5}};
    auto error = ImportSaves(prefs, file.dump());
    ASSERT_TRUE(error.has_value()) << c.shown;
    EXPECT_EQ(*error, "key " + c.shown + " holds a number that is not a 64-bit integer");
    // A raw line break would split the error line, and a raw escape character could drive the
    // terminal.
    EXPECT_EQ(error->find_first_of("\n\x1b"), std::string::npos) << *error;
  }
}

// The quotes, braces and key add 8 bytes to a value that fills the limit by itself, so the text is
// 8 bytes over.
TEST(SaveCommands, AnImportOverTheSizeLimitIsRefusedUnread) {
  engine::MemoryPreferences prefs;
  // A valid object just over the limit: its size alone is the problem.
  std::string text = R"({"a":")" + std::string(kMaxImportBytes, 'x') + R"("})";
  auto error = ImportSaves(prefs, text);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, "the saves file is larger than 64 MB");
  EXPECT_TRUE(prefs.All().empty());

  // fmemopen reads straight from the string's buffer, so the string must outlive the stream and is
  // taken by reference.
  const auto stream = [](std::string& bytes) {
    return std::unique_ptr<std::FILE, int (*)(std::FILE*)>(fmemopen(bytes.data(), bytes.size(), "rb"), std::fclose);
  };
  std::string read;
  EXPECT_EQ(ReadImportText(stream(text).get(), read), "the saves file is larger than 64 MB");
  EXPECT_LE(read.size(), kMaxImportBytes + (1 << 16)) << "reading stops soon after the limit";

  std::string small = R"({"a":"x"})";
  // The same string is reused after the refused read, so the exact match below also shows that
  // nothing of the large text is left in it.
  EXPECT_EQ(ReadImportText(stream(small).get(), read), std::nullopt);
  EXPECT_EQ(read, R"({"a":"x"})");
}

TEST(SaveCommands, AnImportTheStoreRefusesSaysWhy) {
  testing_support::RefusingStore prefs;
  prefs.refuse = engine::WriteOutcome::DiskFull;
  // The comparison fails on an empty result too, so a refusal by the store cannot pass for
  // success.
  EXPECT_EQ(ImportSaves(prefs, R"({"a":"x"})"), "the saves were not imported: the disk is full");
}

}  // namespace
}  // namespace numbricks::app
