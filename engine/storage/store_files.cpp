/*
 * File steps for replacing a store file so that the result survives a crash: naming, copying,
 * syncing and renaming, plus a temporary directory that lives as long as its object. Copies and
 * renames both end in Sync, on the file or on its directory, and failures are thrown as
 * std::runtime_error.
 */
#include "engine/storage/store_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace engine {

namespace {

std::runtime_error Failure(const std::string& what, const std::filesystem::path& path, int error) {
  return std::runtime_error(what + " '" + path.string() + "': " + std::strerror(error));
}

void Sync(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) throw Failure("cannot open", path, errno);
  // errno is saved before close, which may overwrite it.
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  if (!synced) throw Failure("cannot sync", path, error);
}

std::string LocalStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

std::filesystem::path WalOf(const std::filesystem::path& file) { return file.string() + "-wal"; }
std::filesystem::path ShmOf(const std::filesystem::path& file) { return file.string() + "-shm"; }

std::filesystem::path DamagedCopyName(const std::filesystem::path& file) {
  const std::string base = file.string() + ".damaged-" + LocalStamp();
  std::filesystem::path name = base;
  std::error_code ignored;
  // Tries base, then base-2, base-3 and so on. The log's name must be free as well, since the log
  // is kept beside the copy. Nothing is created here, so the name is not reserved.
  for (int number = 2; std::filesystem::exists(name, ignored) || std::filesystem::exists(WalOf(name), ignored);
       ++number)
    name = base + "-" + std::to_string(number);
  return name;
}

void CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  // With copy_options::none an existing target is an error and is never overwritten.
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error))
    throw std::runtime_error("cannot copy '" + from.string() + "' to '" + to.string() + "': " + error.message());
  SyncFile(to);
}

void SyncFile(const std::filesystem::path& file) { Sync(file, O_RDONLY); }

void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Replaces an existing target in one step, but works only within one file system.
  if (::rename(from.c_str(), to.c_str()) != 0) throw Failure("cannot rename '" + from.string() + "' to", to, errno);
  std::filesystem::path dir = to.parent_path();
  // The new name lives in the directory, so that is what gets synced; a bare file name has an
  // empty parent and means the current directory. If this throws, the rename has already happened.
  Sync(dir.empty() ? std::filesystem::path(".") : dir, O_RDONLY | O_DIRECTORY);
}

ScratchDir::ScratchDir() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "numbricks-scratch-XXXXXX").string();
  // mkdtemp replaces the X's inside pattern itself, so path_ is taken from it afterwards.
  if (!::mkdtemp(pattern.data())) throw Failure("cannot make a scratch directory", pattern, errno);
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine
