#include "engine/sdl/png_file.h"

#include <SDL_image.h>

namespace engine::sdl {

namespace {

constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";

using SavePngFunction = decltype(&IMG_SavePNG);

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
  save = reinterpret_cast<SavePngFunction>(SDL_LoadFunction(library, "IMG_SavePNG"));
  if (!save) error = std::string("cannot save PNG files: ") + SDL_GetError();
  return save;
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  const SavePngFunction save = LoadSavePng(error);
  if (!save) return false;
  if (save(surface, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace engine::sdl
