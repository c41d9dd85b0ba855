#pragma once
// A font file as SDL_ttf reads it: through a few cached blocks of the file.
// The font renderer reads a glyph in many small pieces, each after a seek;
// through a plain file stream each piece costs two system calls (some
// thousands for the texts of one screen), here most cost none.

#include <SDL.h>

#include <string>

namespace engine::sdl {

// The stream of the font file at path, or nullptr (SDL's error set) when it
// cannot be opened. The caller owns it (TTF_OpenFontRW may take it over).
SDL_RWops* OpenFontStream(const std::string& path);

}  // namespace engine::sdl
