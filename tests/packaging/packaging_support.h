#pragma once
// Support for the tests of what the install rules and the package ship:
// the build's own paths, the system tools the checks run (validators,
// dpkg-deb, cmake), and reading what they leave behind.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace packaging {

inline constexpr std::chrono::seconds kToolTimeout{120};

// Runs a tool found in PATH (or given by its path); a tool that is missing
// comes back as exit status 127 with the reason in err, naming the setup
// script that installs it.
e2e::RunResult RunTool(std::vector<std::string> argv, const e2e::EnvChanges& env = {},
                       const std::filesystem::path& workingDir = {});

std::string ReadText(const std::filesystem::path& path);

// The value of key in the [Desktop Entry] group of a desktop file; empty
// when it is not there.
std::string DesktopEntryValue(const std::filesystem::path& file, const std::string& key);

// The options that `numbricks --help` lists ("--data-dir", "-h", ...).
std::vector<std::string> OptionsOf(const std::string& helpText);

// Sanitizer builds are not what a player installs: the package and the
// installed-tree runs are checked in the default build only.
bool ShippedBuild();
inline constexpr const char* kNotShipped =
    "packaging is checked in the default build only: a sanitizer build is never installed or packaged";

}  // namespace packaging
