#pragma once
// Which font files the texts use: a path given in NUMBRICKS_FONT (for both
// weights) when it is a font file, else the sans face the game is drawn with at its usual install
// location, else what fontconfig matches for that face. Empty when none
// exists. The usual files come before fontconfig because loading its
// configuration and font list takes milliseconds and a megabyte, at every
// start, to find the same files; the library itself is loaded only then.

#include <string>

namespace engine::sdl {

struct FontFiles {
  std::string regular;
  std::string bold;  // may equal regular: the bold style is then synthesised
  // Why the file NUMBRICKS_FONT names is not used ("not a font file"); empty
  // when it is used or none is named.
  std::string refusedChoice;
};

// A regular file of a sane size that starts as a TrueType or OpenType font
// (or a collection of them) does.
bool LooksLikeFont(const std::string& path);

FontFiles FindFontFiles();
// The same with other usual locations (where nothing is, to reach fontconfig).
FontFiles FindFontFiles(const std::string& usualRegular, const std::string& usualBold);

}  // namespace engine::sdl
