#pragma once
// Writing a surface as a PNG file. The image library that encodes it is
// loaded on the first screenshot, not at start-up: only the test hook takes
// screenshots, and the library with the decoders it pulls in would otherwise
// add half a megabyte to every game's memory and time to its start.

#include <SDL.h>

#include <string>

namespace engine::sdl {

// False, with the reason in error, when the library is missing or the file
// cannot be written.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace engine::sdl
