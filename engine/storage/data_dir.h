#pragma once
// Where the game keeps its files: the directory given on the command line,
// else the one named by NUMBRICKS_DATA_DIR, else the platform's per-user
// directory. The platform default comes in as a function because the engine
// does not depend on the windowing layer; it is asked only when neither of
// the others is given, since asking may already create a directory.

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

inline constexpr const char* kDataDirEnvironment = "NUMBRICKS_DATA_DIR";

// The chosen directory, created (with its parents) and checked to be a
// directory. Throws std::runtime_error naming the path otherwise. It need
// not be writable: the store plays on a read-only one.
std::filesystem::path ResolveDataDir(const std::string& explicitDir,
                                     const std::function<std::string()>& platformDefault);

// The chosen directory for reading only: neither created nor required to be
// writable (a missing one holds no saves). Throws std::runtime_error naming
// the path when it exists and is not a directory.
std::filesystem::path FindDataDir(const std::string& explicitDir, const std::function<std::string()>& platformDefault);

// The choice alone: the first non-empty of explicitDir, environmentDir and
// platformDefault(). Throws std::runtime_error when all are empty.
std::filesystem::path ChooseDataDir(const std::string& explicitDir, const std::string& environmentDir,
                                    const std::function<std::string()>& platformDefault);

// Creates dir with its parents when missing; throws std::runtime_error naming
// it when it cannot be created or is not a directory.
void PrepareDataDir(const std::filesystem::path& dir);

}  // namespace engine
