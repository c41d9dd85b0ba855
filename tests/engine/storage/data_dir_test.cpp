/*
 * Checks how the data directory is chosen and made ready. ChooseDataDir takes the first source
 * that is not empty: command line, environment, then the platform callback. PrepareDataDir creates
 * the directory or throws, and ResolveDataDir does both after reading the environment variable
 * itself. Failures are std::runtime_error, and their text must name what the user can act on.
 */
#include "engine/storage/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/scoped_temp_dir.h"

namespace engine {
namespace {

using testing_support::ScopedTempDir;

TEST(DataDir, CommandLineBeatsEnvironmentBeatsPlatformDefault) {
  struct Case {
    const char* explicitDir;
    const char* environmentDir;
    std::string expected;
    int platformCalls;  // the platform default may create a folder, so only ask when needed
  };
  // An empty string counts as not given, so the choice moves on to the next source.
  const Case cases[] = {
      {"/cli", "/env", "/cli", 0},
      {"", "/env", "/env", 0},
      {"", "", "/platform", 1},
  };
  for (const auto& c : cases) {
    int calls = 0;
    auto platform = [&] {
      ++calls;
      return std::string("/platform");
    };
    EXPECT_EQ(ChooseDataDir(c.explicitDir, c.environmentDir, platform).string(), c.expected) << c.expected;
    EXPECT_EQ(calls, c.platformCalls) << c.expected;
  }
}

TEST(DataDir, NoSourceAtAllIsAnErrorNamingTheWaysToGiveOne) {
  // Two ways to have no platform default: no callback at all, and one that returns nothing.
  // Calling the empty std::function would throw std::bad_function_call, which the catch below does
  // not take, so it must be checked before use.
  for (const auto& platform : {std::function<std::string()>{}, std::function<std::string()>([] { return ""; })}) {
    try {
      ChooseDataDir("", "", platform);
      FAIL() << "chose a directory out of nothing";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(kDataDirEnvironment), std::string::npos) << error.what();
    }
  }
}

TEST(DataDir, PreparingCreatesNestedDirectoriesAndAcceptsExistingOnes) {
  ScopedTempDir dir;
  auto nested = dir.Path() / "a" / "b" / "c";
  PrepareDataDir(nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // Every launch after the first finds the directory already there, so this must not be an error.
  EXPECT_NO_THROW(PrepareDataDir(nested));
}

TEST(DataDir, PreparingFailsNamingThePath) {
  ScopedTempDir dir;
  auto file = dir.Path() / "plain-file";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // loop uses it.
  std::ofstream(file) << "x";
  // A regular file where the directory should be, and a directory that would
  // have to live inside that file: neither can become the data directory,
  // whoever runs the test.
  for (const auto& bad : {file, file / "sub"}) {
    try {
      PrepareDataDir(bad);
      FAIL() << "accepted " << bad;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
    }
  }
}

TEST(DataDir, ResolveReadsTheEnvironmentAndPreparesTheResult) {
  ScopedTempDir dir;
  auto fromEnvironment = dir.Path() / "env-data";
  const char* before = std::getenv(kDataDirEnvironment);
  // Copied before setenv can invalidate the pointer. No value means the variable was unset, so it
  // is removed afterwards and not set to an empty text.
  std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ASSERT_EQ(::setenv(kDataDirEnvironment, fromEnvironment.c_str(), 1), 0);
  // The callback's path differs from the expected one, so a wrong choice would show in the result.
  // The environment is put back before that result is checked.
  auto resolved = ResolveDataDir("", [] { return std::string("/should/not/be/used"); });
  if (saved) {
    ::setenv(kDataDirEnvironment, saved->c_str(), 1);
  } else {
    ::unsetenv(kDataDirEnvironment);
  }
  EXPECT_EQ(resolved, fromEnvironment);
  EXPECT_TRUE(std::filesystem::is_directory(fromEnvironment));
}

}  // namespace
}  // namespace engine
