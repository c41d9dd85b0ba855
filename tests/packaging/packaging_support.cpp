/*
 * Runs outside tools and picks values out of the text that files and help output contain. Each
 * helper keeps no state, so tests may call them in any order. A missing tool comes back as a
 * result to check, while a file that cannot be read throws.
 */
#include "packaging/packaging_support.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace packaging {

e2e::RunResult RunTool(std::vector<std::string> argv, const e2e::EnvChanges& env,
                       const std::filesystem::path& workingDir) {
  // Looking the name up here turns a missing tool into status 127, the shell's own code for a
  // command not found.
  if (argv.front().find('/') == std::string::npos) {
    const auto path = e2e::FindInPath(argv.front());
    if (!path) {
      e2e::RunResult missing;
      missing.exitStatus = 127;
      missing.err = argv.front() + " is not installed (scripts/setup.sh installs it)";
      return missing;
    }
    argv.front() = *path;
  }
  return e2e::RunProcess(argv, env, "", kToolTimeout, workingDir);
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DesktopEntryValue(const std::filesystem::path& file, const std::string& key) {
  std::istringstream lines(ReadText(file));
  bool inEntry = false;
  for (std::string line; std::getline(lines, line);) {
    // Each group header switches inEntry, so the same key in a later group is passed over. The "="
    // keeps Name from matching a "Name[de]=" line.
    if (!line.empty() && line.front() == '[') inEntry = line == "[Desktop Entry]";
    else if (inEntry && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

std::vector<std::string> OptionsOf(const std::string& helpText) {
  // Options start their line in the help's table, two spaces in.
  static const std::regex option(R"((?:^|\n)  (-[-a-zA-Z]+)(?:, (--[-a-z]+))?)");
  std::vector<std::string> options;
  std::set<std::string> seen;
  // A line "  -h, --help" yields both spellings; the set drops repeats while the vector keeps the
  // order of the help.
  for (auto it = std::sregex_iterator(helpText.begin(), helpText.end(), option); it != std::sregex_iterator(); ++it)
    for (std::size_t group = 1; group <= 2; ++group)
      if ((*it)[group].matched && seen.insert((*it)[group].str()).second) options.push_back((*it)[group].str());
  return options;
}

bool ShippedBuild() { return !NUMBRICKS_SANITIZED; }

}  // namespace packaging
