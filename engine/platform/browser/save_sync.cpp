#include "engine/platform/browser/save_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine::browser {

namespace {

EM_JS(void, SendSaves, (), {
  if (Module.numbricksPersist) Module.numbricksPersist();
});

EM_JS(char*, StorageRefusal, (), {
  var text = Module.numbricksStorageRefusal || "";
  var bytes = lengthBytesUTF8(text) + 1;
  var out = _malloc(bytes);
  stringToUTF8(text, out, bytes);
  return out;
});

// FNV-1a over the files' names, sizes and modification times.
void Mix(std::uint64_t& hash, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xff;
    hash *= 1099511628211ull;
  }
}

}  // namespace

SaveSync::SaveSync(std::filesystem::path folder) : folder_(std::move(folder)), sent_(Signature()) {}

std::uint64_t SaveSync::Signature() const {
  std::uint64_t hash = 14695981039346656037ull;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    struct stat info {};
    if (stat(entry.path().c_str(), &info) != 0) continue;
    for (char c : entry.path().filename().string()) Mix(hash, static_cast<unsigned char>(c));
    Mix(hash, static_cast<std::uint64_t>(info.st_size));
    Mix(hash, static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000ull +
                  static_cast<std::uint64_t>(info.st_mtim.tv_nsec));
  }
  return hash;
}

void SaveSync::Persist() {
  const std::uint64_t now = Signature();
  if (now == sent_) return;
  sent_ = now;
  SendSaves();
}

std::string SaveSync::Refusal() {
  char* text = StorageRefusal();
  std::string result = text;
  std::free(text);
  return result;
}

}  // namespace engine::browser
