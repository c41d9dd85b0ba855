#include "app/shipped_files.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace numbricks::app {

namespace {

// NUMBRICKS_DATA_FROM_BINARY: the installed data directory as seen from the
// installed binary's directory ("../share/numbricks" in the usual layout),
// set by the build from the install directories it was configured with.

// The build tree copies the shipped files here, beside the executable.
constexpr const char* kBuildTreeDir = "content";

std::filesystem::path BinaryDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::filesystem::path dir = base;
  SDL_free(base);
  return dir;
}

// Installed layout first: an installed tree has no content/ of its own.
std::vector<std::filesystem::path> ShippedDirs(const std::filesystem::path& binaryDir) {
  return {(binaryDir / NUMBRICKS_DATA_FROM_BINARY).lexically_normal(), binaryDir / kBuildTreeDir};
}

}  // namespace

std::filesystem::path ShippedFile(const std::string& name) {
  const std::filesystem::path binaryDir = BinaryDir();
  // Never the working directory: a file there is not one we shipped.
  if (binaryDir.empty()) return {};
  const std::vector<std::filesystem::path> dirs = ShippedDirs(binaryDir);
  for (const std::filesystem::path& dir : dirs) {
    std::error_code error;
    if (std::filesystem::is_regular_file(dir / name, error)) return dir / name;
  }
  return dirs.front() / name;
}

}  // namespace numbricks::app
