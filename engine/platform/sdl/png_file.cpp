#include "engine/platform/sdl/png_file.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/quoted_text.h"

namespace engine::sdl {

namespace {

constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

using SavePngFunction = decltype(&IMG_SavePNG_RW);

// Loaded once and kept until the program ends: a library unloaded while SDL
// may still hold its callbacks is not worth the bytes.
SavePngFunction LoadSavePng(std::string& error) {
  static void* library = nullptr;
  static SavePngFunction save = nullptr;
  if (save) return save;
  if (!library) library = SDL_LoadObject(kImageLibrary);
  if (!library) {
    error = std::string("cannot save PNG files without ") + kImageLibrary + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  save = reinterpret_cast<SavePngFunction>(SDL_LoadFunction(library, "IMG_SavePNG_RW"));
  if (!save) error = std::string("cannot save PNG files: ") + SDL_GetError();
  return save;
}

// The encoder writes into memory, where a write cannot fail unnoticed: the
// image library does not look at what its writes to a file return, so a
// full disk would still give a "saved" screenshot.
SDL_RWops* MemoryWriter(std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // The encoder only ever asks where it is.
    if (whence != RW_SEEK_CUR) return SDL_SetError("a PNG is written front to back");
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    out->insert(out->end(), from, from + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// Every byte reaches the file, or the error says why not.
bool WriteWhole(const std::vector<unsigned char>& bytes, const std::string& path, std::string& error) {
  const std::string name = Quoted(path, kQuotedPathBytes);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + name + ": " + std::strerror(errno);
    return false;
  }
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
  const bool flushed = std::fflush(file) == 0;
  const int flushError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written != bytes.size() || !flushed || !closed) {
    error = "cannot write " + name + ": " + std::strerror(flushed ? errno : flushError) + " (" +
            std::to_string(written) + " of " + std::to_string(bytes.size()) + " bytes written)";
    return false;
  }
  return true;
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  const SavePngFunction save = LoadSavePng(error);
  if (!save) return false;
  std::vector<unsigned char> bytes;
  SDL_RWops* memory = MemoryWriter(bytes);
  if (!memory) {
    error = std::string("cannot encode the screenshot: ") + SDL_GetError();
    return false;
  }
  if (save(surface, memory, /*freedst=*/1) != 0 || bytes.empty()) {
    error = std::string("cannot encode the screenshot: ") + SDL_GetError();
    return false;
  }
  return WriteWhole(bytes, path, error);
}

}  // namespace engine::sdl
