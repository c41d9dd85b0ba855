#include "app/save_commands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>

#include "engine/scoped_temp_dir.h"
#include "engine/sqlite_preferences.h"

namespace numbricks::app {
namespace {

using engine::PreferenceValue;
using namespace std::string_literals;

TEST(SaveCommands, ExportWritesEveryKeySortedWithItsKind) {
  engine::MemoryPreferences prefs;
  prefs.SetString("b", R"({"score":1})");
  prefs.SetInt("Sfx", 0);
  prefs.SetString("a", "12");
  std::string text = ExportSaves(prefs);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  auto json = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(json.dump(), R"({"Sfx":0,"a":"12","b":"{\"score\":1}"})");
}

TEST(SaveCommands, ImportThenExportGivesBackTheSameKeysAndValues) {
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
    engine::SqlitePreferences prefs(dir.Path());
    ASSERT_EQ(ImportSaves(prefs, saves), std::nullopt);
  }
  engine::SqlitePreferences reopened(dir.Path());
  EXPECT_EQ(reopened.Get("digits"), PreferenceValue{"42"s});
  EXPECT_EQ(reopened.Get("big"), PreferenceValue{std::numeric_limits<std::int64_t>::max()});
  EXPECT_EQ(reopened.Get("small"), PreferenceValue{std::numeric_limits<std::int64_t>::min()});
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

TEST(SaveCommands, ABadFileIsRejectedWithItsReasonAndChangesNothing) {
  struct Case {
    const char* text;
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
  };
  for (const auto& c : cases) {
    engine::MemoryPreferences prefs;
    prefs.SetString("a", "original");
    prefs.SetInt("Sfx", 1);
    auto before = prefs.All();
    int writes = prefs.WriteCount();

    auto error = ImportSaves(prefs, c.text);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_NE(error->find(c.mentions), std::string::npos) << c.text << ": " << *error;
    EXPECT_EQ(prefs.All(), before) << c.text;
    EXPECT_EQ(prefs.WriteCount(), writes) << c.text;
  }
}

}  // namespace
}  // namespace numbricks::app
