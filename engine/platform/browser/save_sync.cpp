/*
 * Notices changes in the save folder by comparing a hash of its files' names, sizes and times with
 * the one from the last send, and asks the page to store the folder when they differ. File
 * contents are not read, which keeps the check cheap enough for every frame.
 */
#include "engine/platform/browser/save_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <system_error>
#include <utility>

namespace engine::browser {

namespace {

EM_JS(void, SendSaves, (), {
  if (Module.numbricksPersist) Module.numbricksPersist();
});

// 0: kept, 1: the quota is full, 2: refused (storage.js says which).
EM_JS(int, StorageRefusal, (), {
  if (!Module.numbricksStorageRefusal) return 0;
  return Module.numbricksStorageFull ? 1 : 2;
});

// FNV-1a over the files' names, sizes and modification times.
void Mix(std::uint64_t& hash, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xff;
    hash *= 1099511628211ull;
  }
}

}  // namespace

// The folder as found counts as sent already, so the first Persist sends only if something changed
// since. The signature reads folder_, which must therefore stay declared before sent_.
SaveSync::SaveSync(std::filesystem::path folder, std::function<void()> beforeSending)
    : folder_(std::move(folder)), beforeSending_(std::move(beforeSending)), sent_(Signature()) {}

std::uint64_t SaveSync::Signature() const {
  std::uint64_t hash = 14695981039346656037ull;
  std::error_code error;
  // A folder that cannot be opened gives an empty walk, and the signature is then the starting
  // value.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    struct stat info {};
    // A file that cannot be looked at is left out of the hash.
    if (stat(entry.path().c_str(), &info) != 0) continue;
    for (char c : entry.path().filename().string()) Mix(hash, static_cast<unsigned char>(c));
    Mix(hash, static_cast<std::uint64_t>(info.st_size));
    Mix(hash, static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000ull +
                  static_cast<std::uint64_t>(info.st_mtim.tv_nsec));
  }
  return hash;
}

void SaveSync::Persist() {
  if (Signature() == sent_) return;
  if (beforeSending_) beforeSending_();
  // Taken again because beforeSending_ may change the files; with the earlier signature the next
  // call would send them a second time.
  sent_ = Signature();
  SendSaves();
}

WriteOutcome SaveSync::Problem() {
  switch (StorageRefusal()) {
    case 0: return WriteOutcome::Written;
    case 1: return WriteOutcome::DiskFull;
    default: return WriteOutcome::NotKept;
  }
}

}  // namespace engine::browser
