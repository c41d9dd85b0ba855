#include "engine/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// The checks on an open file; the problem, or none.
std::optional<std::string> Check(int fd, std::size_t maxBytes) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::string(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return std::string("not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return TooLarge(maxBytes);
  return std::nullopt;
}

// Opening without blocking: a pipe without a writer would otherwise hold
// the open until one comes, before the check could refuse it.
int OpenForReading(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

}  // namespace

BoundedFile ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
  BoundedFile file;
  const int fd = OpenForReading(path);
  if (fd < 0) {
    file.problem = std::strerror(errno);
    return file;
  }
  file.opened = true;
  if (auto problem = Check(fd, maxBytes)) {
    ::close(fd);
    file.problem = *problem;
    return file;
  }
  // The size is checked again while reading: the file may grow meanwhile.
  char chunk[kChunkBytes];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.problem = std::strerror(errno);
      break;
    }
    if (got == 0) break;
    if (file.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      file.problem = TooLarge(maxBytes);
      break;
    }
    file.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (!file.Ok()) file.bytes.clear();
  return file;
}

std::optional<std::string> CheckBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
  const int fd = OpenForReading(path);
  if (fd < 0) return std::string(std::strerror(errno));
  auto problem = Check(fd, maxBytes);
  ::close(fd);
  return problem;
}

}  // namespace engine
