#pragma once
// Reads a whole file that the game was pointed at (a script, a settings
// file, a font): only a regular file is read, and only up to a size the
// caller names, so a device (/dev/zero), a pipe nobody writes or a
// directory is refused at once with a line that says why, instead of
// filling memory, hanging or reading as empty.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct BoundedFile {
  std::string bytes;
  // Empty when the file was read whole; otherwise why it was refused:
  // "not a regular file", "larger than 1048576 bytes", or the system's
  // reason it cannot be opened or read.
  std::string problem;
  // False when the file could not even be opened (missing, no permission).
  bool opened = false;

  bool Ok() const { return problem.empty(); }
};

BoundedFile ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);

// Only the checks (a regular file no larger than maxBytes), for readers
// that stream the file themselves; the problem, or none.
std::optional<std::string> CheckBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace engine
