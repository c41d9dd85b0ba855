#pragma once
// Where the files the game ships with (the ad settings, the window icon) are
// found at run time: beside the executable's own location, so that an
// installed tree works wherever it was unpacked. An installed game keeps them
// in the data directory of its prefix (share/numbricks/ next to bin/); a
// build tree keeps them in content/ beside the executable.

#include <filesystem>
#include <string>

namespace numbricks::app {

// The shipped file called name, in the installed data directory or else in
// the build tree's content/ beside the executable; when neither holds it, where an installed game keeps it, so that a message about
// the missing file names the place to look. Empty when the executable's
// location is unknown.
std::filesystem::path ShippedFile(const std::string& name);

}  // namespace numbricks::app
