#pragma once
// Which font files the texts use: a path given in NUMBRICKS_FONT (for both
// weights), else what fontconfig matches for the sans face the game is drawn
// with, else that face's usual install location. Empty when none exists.

#include <string>

namespace engine::sdl {

struct FontFiles {
  std::string regular;
  std::string bold;  // may equal regular: the bold style is then synthesised
};

FontFiles FindFontFiles();

}  // namespace engine::sdl
