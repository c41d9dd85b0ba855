#pragma once
// End-to-end support: runs the real numbricks binary with a fresh data
// directory, on a private X server or with no display at all, and reads back
// what it leaves behind (exit status, output, screenshots, scene dumps).

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

// A fresh directory, removed with its contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunResult {
  int exitStatus = -1;  // -1 when the process did not exit normally
  int signal = 0;       // the signal that ended it, if one did
  bool timedOut = false;
  std::string out;
  std::string err;
};

// Environment changes for a child: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// Runs argv[0] (a path) with the parent's environment changed by env, feeds
// it stdinText and collects both outputs; kills it after timeout. It runs in
// workingDir when one is given, else in the test's own.
RunResult RunProcess(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& stdinText,
                     std::chrono::seconds timeout, const std::filesystem::path& workingDir = {});

// The environment a child gets: the parent's, changed by env.
std::vector<std::string> ChildEnvironment(const EnvChanges& env);

// The program's path in PATH, if it is installed.
std::optional<std::string> FindInPath(const std::string& program);

// A private X server on the first free display from :90 to :140.
class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer() { Stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // False with the reason in why (not installed, no free display).
  bool Start(std::string& why);
  void Stop();
  // ":93" and the like; empty before Start.
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A picture as 8-bit RGBA rows, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::uint32_t At(int x, int y) const;  // 0xRRGGBBAA
  std::size_t DistinctColours() const;
};

std::optional<Picture> LoadPng(const std::filesystem::path& path, std::string& error);
nlohmann::json LoadJson(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);

// Runs the game in a temporary data directory without a display (SDL's
// offscreen driver); tests that need a real window use WindowE2eTest.
class E2eTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::seconds kTimeout{60};

  // A run still going after timeout is killed (SIGKILL).
  RunResult RunGame(std::vector<std::string> arguments, const std::string& stdinText = "",
                    const EnvChanges& extraEnv = {}, std::chrono::seconds timeout = kTimeout);
  // Writes script to a file in the work directory and runs it.
  RunResult RunScript(const std::string& script, std::vector<std::string> arguments = {});

  // A file in the test's scratch directory (not the data directory).
  std::filesystem::path Work(const std::string& name) const { return work_.Path() / name; }
  const std::filesystem::path& DataDir() const { return data_.Path(); }
  // Keeps a copy of a produced file under the build's artifacts directory.
  void KeepArtifact(const std::filesystem::path& file) const;

  std::string display_;     // empty: no display
  bool passDataDir_ = true;  // false: the game finds its data directory itself

 private:
  TempDir data_;
  TempDir work_;
};

class WindowE2eTest : public E2eTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  XvfbServer xvfb_;
};

std::string Describe(const RunResult& result);

}  // namespace e2e
