#pragma once
// One run of the numbricks executable, from the command line to the exit
// status: 0 done, 1 the game cannot start (no window, no usable data
// directory), 2 a bad command line, import file or script line.

#include <string>
#include <vector>

#include "content/game_catalogue.h"

namespace numbricks::app {

// The carousel, `--help` and `--game` show the games of catalogue.
int RunApp(const std::vector<std::string>& arguments,
           const content::GameCatalogue& catalogue = content::ShippedGames());

}  // namespace numbricks::app
