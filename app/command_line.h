#pragma once
// The command line of the numbricks executable, read in the GNU manner:
// long options, "--opt VALUE" or "--opt=VALUE", "--" ends the options.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/game_catalogue.h"

namespace numbricks::app {

struct Options {
  bool help = false;
  bool version = false;
  std::optional<std::string> dataDir;
  bool exportSaves = false;
  std::optional<std::string> importSaves;  // a file path, or "-" for standard input
  std::optional<std::uint64_t> seed;
  std::optional<std::string> script;
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  // Opens this game of the carousel first, by its id in the game catalogue.
  std::optional<std::string> game;
  // Turns the saved "reduced motion" setting on (true) or off (false) before the game starts.
  std::optional<bool> reducedMotion;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

// Lists the games of the catalogue, for `--game`.
std::string UsageText(const std::string& program, const content::GameCatalogue& games);
std::string VersionText();

}  // namespace numbricks::app
