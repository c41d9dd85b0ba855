/*
 * Holds an flock on a file in the data directory for as long as its descriptor stays open, so
 * closing the descriptor releases the lock. Take writes the process id into the file and then
 * records its modification time. AskToComeForward moves that time from another process, and
 * TakeForwardRequest compares it with the recorded one, so the file carries both the lock and the
 * request. Without file locks, Take returns an unlocked object and the other calls do nothing.
 */
#include "engine/storage/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#if __has_include(<sys/file.h>) && !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#define NUMBRICKS_HAS_FILE_LOCKS 1
#else
#define NUMBRICKS_HAS_FILE_LOCKS 0
#endif

namespace engine {

namespace {

// Modification time in nanoseconds, 0 when fstat fails: 5 s and 20 ns give 5000000020.
long long Stamp(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return 0;
  return static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
}

#if NUMBRICKS_HAS_FILE_LOCKS

std::filesystem::path LockFile(const std::filesystem::path& dir) { return dir / InstanceLock::kFileName; }

long ReadProcessId(int fd) {
  // The read stops one byte short of the zeroed buffer, so strtol finds a terminator.
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  return got > 0 ? std::strtol(text, nullptr, 10) : 0;
}

void WriteProcessId(int fd) {
  const std::string text = std::to_string(static_cast<long>(::getpid())) + "\n";
  // Truncating first leaves no tail of a longer id: "123\n" over "45678\n" would end in "8\n". On
  // a read-only descriptor it fails and the old text stays.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
  }
}

#endif

}  // namespace

InstanceLock::InstanceLock(int fd, std::string why) : fd_(fd), why_(std::move(why)) {
  if (fd_ >= 0) lastStamp_ = Stamp(fd_);
}

// The source gets -1, so its destructor does not close the descriptor and drop the lock.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), why_(std::move(other.why_)), lastStamp_(other.lastStamp_) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    why_ = std::move(other.why_);
    lastStamp_ = other.lastStamp_;
  }
  return *this;
}

// Closing the file drops the lock.
InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

#if NUMBRICKS_HAS_FILE_LOCKS

std::optional<InstanceLock> InstanceLock::Take(const std::filesystem::path& dir, Held* held) {
  const std::filesystem::path file = LockFile(dir);
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // On a read-only medium an existing lock file still locks (a lock needs
  // no write access); without one there is nothing to lock on.
  if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return InstanceLock(-1, "cannot make the lock file '" + file.string() + "': " + std::strerror(errno));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, since close may overwrite errno.
    const int error = errno;
    if (error == EWOULDBLOCK) {
      if (held) held->processId = ReadProcessId(fd);
      ::close(fd);
      return std::nullopt;
    }
    ::close(fd);
    return InstanceLock(-1, "cannot lock '" + file.string() + "': " + std::strerror(error));
  }
  // Must come before the constructor takes its stamp, or this write would look like a request to
  // come forward.
  WriteProcessId(fd);
  return InstanceLock(fd, "");
}

bool InstanceLock::IsHeld(const std::filesystem::path& dir) {
  const int fd = ::open(LockFile(dir).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // A shared lock is refused only while an exclusive one is held, so concurrent askers do not see
  // each other as a holder.
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // drops the shared lock, if it was taken
  return held;
}

void InstanceLock::AskToComeForward(const std::filesystem::path& dir) {
  // A touch of the lock file: the holder sees its change time move.
  ::utimensat(AT_FDCWD, LockFile(dir).c_str(), nullptr, 0);
}

bool InstanceLock::TakeForwardRequest() {
  if (fd_ < 0) return false;
  const long long stamp = Stamp(fd_);
  if (stamp == lastStamp_) return false;
  // Touches made between two calls merge into one true.
  lastStamp_ = stamp;
  return true;
}

#else

std::optional<InstanceLock> InstanceLock::Take(const std::filesystem::path&, Held*) {
  return InstanceLock(-1, "this platform has no file locks");
}
bool InstanceLock::IsHeld(const std::filesystem::path&) { return false; }
void InstanceLock::AskToComeForward(const std::filesystem::path&) {}
bool InstanceLock::TakeForwardRequest() { return false; }

#endif

}  // namespace engine
