/*
 * Feeds argument lists to ParseCommandLine and compares what comes back, options or error text,
 * with what a table row expects. Rows that must parse carry their own check on the options, and
 * rows that must fail carry the full message. A last test searches the text built by UsageText for
 * the long option names, which are listed there by hand, so a new option has to be added to that
 * list as well.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace numbricks::app {
namespace {

using Args = std::vector<std::string>;

// The check is a function rather than a whole expected Options, so a row looks just at the fields
// its arguments touch.
struct GoodCase {
  const char* label;
  Args arguments;
  std::function<void(const Options&)> check;
};

// A separate value is taken as it stands, even when it begins with dashes, and an inline value
// starts after the first '=', so --data-dir=/tmp/a=b gives "/tmp/a=b". The largest seed is 2^64 -
// 1, which needs the full unsigned 64-bit range.
TEST(CommandLine, UnderstoodArgumentListsGiveTheirOptions) {
  const std::vector<GoodCase> cases = {
      {"nothing", {}, [](const Options& o) {
         EXPECT_FALSE(o.help || o.version || o.exportSaves || o.fullscreen);
         // The text options convert to bool by being present, which keeps an option that was not
         // given apart from one with a value.
         EXPECT_FALSE(o.dataDir || o.importSaves || o.seed || o.script || o.game || o.reducedMotion);
         EXPECT_EQ(o.windowWidth, 540);
         EXPECT_EQ(o.windowHeight, 960);
       }},
      {"help long", {"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {"help short", {"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {"version short", {"-V"}, [](const Options& o) { EXPECT_TRUE(o.version); }},
      {"data dir separate", {"--data-dir", "/tmp/x"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "/tmp/x"); }},
      {"data dir inline", {"--data-dir=/tmp/y"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "/tmp/y"); }},
      {"data dir with =", {"--data-dir=/tmp/a=b"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "/tmp/a=b"); }},
      {"import stdin", {"--import-saves", "-"}, [](const Options& o) { EXPECT_EQ(o.importSaves, "-"); }},
      {"export", {"--export-saves"}, [](const Options& o) { EXPECT_TRUE(o.exportSaves); }},
      {"seed zero", {"--seed", "0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
      {"seed largest", {"--seed=18446744073709551615"},
       [](const Options& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
      {"window", {"--window", "1080x1920"}, [](const Options& o) {
         EXPECT_EQ(o.windowWidth, 1080);
         EXPECT_EQ(o.windowHeight, 1920);
       }},
      {"window smallest", {"--window=64x64"}, [](const Options& o) { EXPECT_EQ(o.windowWidth, 64); }},
      {"script and game", {"--script", "s.txt", "--game", "lines"}, [](const Options& o) {
         EXPECT_EQ(o.script, "s.txt");
         EXPECT_EQ(o.game, "lines");
       }},
      {"value that looks like an option", {"--data-dir", "--weird"},
       [](const Options& o) { EXPECT_EQ(o.dataDir, "--weird"); }},
      {"double dash ends options", {"--fullscreen", "--"}, [](const Options& o) { EXPECT_TRUE(o.fullscreen); }},
      {"reduced motion", {"--reduced-motion"}, [](const Options& o) { EXPECT_EQ(o.reducedMotion, true); }},
      {"reduced motion off, the last one wins", {"--reduced-motion", "--no-reduced-motion"},
       [](const Options& o) { EXPECT_EQ(o.reducedMotion, false); }},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.label);
    const ParseResult result = ParseCommandLine(c.arguments);
    // An expectation, not an assertion, so the row's own check still runs and shows which options
    // were lost.
    EXPECT_EQ(result.error, "");
    c.check(result.options);
  }
}

// The message is compared whole, so a change of wording in the parser has to be repeated here.
struct BadCase {
  Args arguments;
  const char* error;
};

// A flag given a value is quoted whole as unrecognized, while an option lacking a good value is
// named alone with what it needs. An empty inline value counts as missing. The limits are tried
// one step outside: 18446744073709551616 is one past the largest seed, and 63 is one below the
// smallest window side.
TEST(CommandLine, MistakesAreNamedPrecisely) {
  const std::vector<BadCase> cases = {
      {{"--frobnicate"}, "unrecognized option '--frobnicate'"},
      {{"-x"}, "unrecognized option '-x'"},
      {{"--help=yes"}, "unrecognized option '--help=yes'"},
      {{"--reduced-motion=yes"}, "unrecognized option '--reduced-motion=yes'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--", "stray"}, "unexpected argument 'stray'"},
      {{"--data-dir"}, "option '--data-dir' requires a directory"},
      {{"--data-dir="}, "option '--data-dir' requires a directory"},
      {{"--script"}, "option '--script' requires a file"},
      {{"--import-saves"}, "option '--import-saves' requires a file (or - for standard input)"},
      {{"--seed", "-1"}, "option '--seed' requires a non-negative integer"},
      {{"--seed", "12abc"}, "option '--seed' requires a non-negative integer"},
      {{"--seed", "18446744073709551616"}, "option '--seed' requires a non-negative integer"},
      {{"--seed="}, "option '--seed' requires a non-negative integer"},
      {{"--window", "540"}, "option '--window' requires a size WIDTHxHEIGHT, each 64 to 16384 (for example 540x960)"},
      {{"--window", "63x960"}, "option '--window' requires a size WIDTHxHEIGHT, each 64 to 16384 (for example 540x960)"},
      {{"--window", "540x960x2"},
       "option '--window' requires a size WIDTHxHEIGHT, each 64 to 16384 (for example 540x960)"},
      {{"--export-saves", "--import-saves", "f.json"},
       "'--export-saves' and '--import-saves' cannot be used together"},
  };
  for (const BadCase& c : cases) {
    // These rows have no label, so the printed argument list identifies the failing one.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string usage = UsageText("numbricks", content::ShippedGames());
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for a prefix.
  EXPECT_EQ(usage.rfind("Usage: numbricks ", 0), 0u);
  for (const char* option : {"--data-dir", "--export-saves", "--import-saves", "--game", "--window", "--fullscreen",
                             "--seed", "--script", "--reduced-motion", "--no-reduced-motion", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace numbricks::app
