#pragma once
// File steps of the preferences store that must survive a crash at any
// point: durable copies and renames, the name a damaged file is kept under,
// and a scratch directory for reading copies of a file that must not change.

#include <filesystem>
#include <string>

namespace engine {

// The database file's companions: "<file>-wal" holds commits not yet copied
// into the file and belongs to it; "<file>-shm" is an index rebuilt from it.
std::filesystem::path WalOf(const std::filesystem::path& file);
std::filesystem::path ShmOf(const std::filesystem::path& file);

// "<file>.damaged-YYYYMMDD-HHMMSS" beside file, in local time, with "-2",
// "-3", ... added when that name is taken.
std::filesystem::path DamagedCopyName(const std::filesystem::path& file);

// Copies from to a new file to and syncs it; throws std::runtime_error.
void CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to);
// Syncs a file's content to the disk; throws std::runtime_error.
void SyncFile(const std::filesystem::path& file);
// Renames over any file at to and syncs the directory; throws std::runtime_error.
void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end.
class ScratchDir {
 public:
  ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
