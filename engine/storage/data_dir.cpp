#include "engine/storage/data_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine {

std::filesystem::path ResolveDataDir(const std::string& explicitDir,
                                     const std::function<std::string()>& platformDefault) {
  const char* environment = std::getenv(kDataDirEnvironment);
  auto dir = ChooseDataDir(explicitDir, environment ? environment : "", platformDefault);
  PrepareDataDir(dir);
  return dir;
}

std::filesystem::path FindDataDir(const std::string& explicitDir,
                                  const std::function<std::string()>& platformDefault) {
  const char* environment = std::getenv(kDataDirEnvironment);
  auto dir = ChooseDataDir(explicitDir, environment ? environment : "", platformDefault);
  // The nearest part of the path that exists must be a directory, or the
  // directory could never be there.
  std::error_code error;
  for (auto part = dir; !part.empty(); part = part.parent_path()) {
    if (!std::filesystem::exists(part, error)) {
      if (part == part.parent_path()) break;
      continue;
    }
    if (!std::filesystem::is_directory(part, error))
      throw std::runtime_error("data directory '" + dir.string() + "' is not a directory");
    break;
  }
  return dir;
}

std::filesystem::path ChooseDataDir(const std::string& explicitDir, const std::string& environmentDir,
                                    const std::function<std::string()>& platformDefault) {
  if (!explicitDir.empty()) return explicitDir;
  if (!environmentDir.empty()) return environmentDir;
  std::string fallback = platformDefault ? platformDefault() : std::string();
  if (fallback.empty()) {
    throw std::runtime_error(std::string("no data directory: pass --data-dir DIR or set ") + kDataDirEnvironment);
  }
  return fallback;
}

void PrepareDataDir(const std::filesystem::path& dir) {
  const std::string name = "data directory '" + dir.string() + "'";
  std::error_code error;
  if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
    throw std::runtime_error(name + " is not a directory");
  }
  std::filesystem::create_directories(dir, error);
  if (error) throw std::runtime_error("cannot create " + name + ": " + error.message());
  // A directory that exists but refuses writes (a read-only medium, a full
  // disk) is no reason not to play: the store reads what it holds and saves
  // once writes are allowed again.
}

}  // namespace engine
