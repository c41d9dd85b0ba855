// Settings the game makes for its own start-up (no compose table, its window
// class, no session bus launched) stay its own: a program it starts (the browser a link opens) gets
// the player's environment.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/platform/sdl/environment_override.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/platform/sdl/session_bus.h"
#include "support/scoped_temp_dir.h"

namespace engine::sdl {
namespace {

constexpr const char* kCompose = "XCOMPOSEFILE";
// What the game sets for SDL's start: no compose table, its window class, and
// (without a session bus to be found) a bus address that refuses at once.
constexpr const char* kStartUpVariables[] = {kCompose, "SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS",
                                             kSessionBusVariable};

std::optional<std::string> Env(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetEnv(const std::string& name, const std::optional<std::string>& value) {
  if (value) setenv(name.c_str(), value->c_str(), 1);
  else unsetenv(name.c_str());
}

// The test's own change to a variable, undone at the end whatever happens.
class TestEnv {
 public:
  TestEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)), saved_(Env(name_)) {
    SetEnv(name_, value);
  }
  ~TestEnv() { SetEnv(name_, saved_); }

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// What the player had: unset, a file of their own, and set but empty.
const std::optional<std::string> kPlayerSettings[] = {std::nullopt, std::string("/home/player/.XCompose-mine"),
                                                       std::string()};

std::string Describe(const std::optional<std::string>& value) { return value ? "'" + *value + "'" : "unset"; }

TEST(EnvironmentOverrideTest, HoldsItsValueInScopeAndLeavesThePlayersAfter) {
  for (const auto& player : kPlayerSettings) {
    SCOPED_TRACE("player's setting " + Describe(player));
    TestEnv env(kCompose, player);
    {
      const EnvironmentOverride override(kCompose, "/dev/null");
      EXPECT_EQ(Env(kCompose), std::optional<std::string>("/dev/null"));
    }
    EXPECT_EQ(Env(kCompose), player);
  }
}

TEST(SessionBusTest, IsKnownByItsAddressOrBySocketInTheRuntimeDirectory) {
  testing_support::ScopedTempDir withBus, withoutBus;
  std::ofstream(withBus.Path() / "bus") << "";
  struct Case {
    std::optional<std::string> address;
    std::optional<std::string> runtimeDir;
    bool known;
  };
  const Case cases[] = {
      {std::string("unix:path=/run/user/1000/bus"), std::nullopt, true},
      {std::nullopt, withBus.Path().string(), true},
      {std::string(), withBus.Path().string(), true},
      {std::nullopt, withoutBus.Path().string(), false},
      {std::string(), std::nullopt, false},
      {std::nullopt, std::string(), false},
  };
  for (const Case& c : cases) {
    const TestEnv address(kSessionBusVariable, c.address);
    const TestEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
    EXPECT_EQ(SessionBusKnown(), c.known) << "address " << Describe(c.address) << ", runtime directory "
                                          << Describe(c.runtimeDir);
  }
}

// A stand-in for the desktop's link opener, first on PATH: it writes the
// environment it was started with into a file (whole, by a rename).
class ChildEnvironmentTest : public ::testing::TestWithParam<std::optional<std::string>> {
 protected:
  ChildEnvironmentTest() : video_("SDL_VIDEODRIVER", std::string("offscreen")) {
    const auto bin = dir_.Path() / "bin";
    std::filesystem::create_directory(bin);
    const auto opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nenv > '" << (dir_.Path() / "env.part").string() << "' && mv '"
                          << (dir_.Path() / "env.part").string() << "' '" << EnvFile().string() << "'\n";
    chmod(opener.c_str(), 0755);
    path_.emplace("PATH", bin.string() + ":" + Env("PATH").value_or("/usr/bin:/bin"));
  }

  std::filesystem::path EnvFile() const { return dir_.Path() / "env"; }

  // The child's environment once it has written it; empty after 10 s.
  std::string ChildEnvironment() const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(EnvFile()) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(EnvFile());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  testing_support::ScopedTempDir dir_;
  TestEnv video_;
  std::optional<TestEnv> path_;
};

// Seen in an environment listing as printed by env(1); nullopt when absent.
std::optional<std::string> Lookup(const std::string& listing, const std::string& name) {
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
  return std::nullopt;
}

TEST_P(ChildEnvironmentTest, ALinkOpensWithThePlayersStartUpSettings) {
  const std::optional<std::string>& player = GetParam();
  std::vector<std::unique_ptr<TestEnv>> players;
  for (const char* name : kStartUpVariables) players.push_back(std::make_unique<TestEnv>(name, player));
  MemoryPreferences prefs;
  Runtime runtime(prefs);
  WindowOptions options;
  options.offscreen = true;
  options.windowClass = "numbricks-test-class";
  SdlApp app(runtime, options);
  for (const char* name : kStartUpVariables)
    EXPECT_EQ(Env(name), player) << name << " in the game's own environment after start-up";

  runtime.OpenUrl("https://example.invalid/numbricks");
  const std::string env = ChildEnvironment();
  ASSERT_NE(env.find("PATH="), std::string::npos) << "the link opener did not run";
  for (const char* name : kStartUpVariables) {
    const std::optional<std::string> seen = Lookup(env, name);
    EXPECT_EQ(seen, player) << "the child saw " << name << " " << Describe(seen);
  }
}

INSTANTIATE_TEST_SUITE_P(PlayerSettings, ChildEnvironmentTest, testing::ValuesIn(kPlayerSettings));

}  // namespace
}  // namespace engine::sdl
