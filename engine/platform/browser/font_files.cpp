// The page carries the game's two faces in its packed data (cut down to the
// glyphs the game draws), at fixed places: there is no font configuration to
// ask in a browser.
#include "engine/platform/sdl/font_files.h"

#include "engine/platform/browser/packed_files.h"

namespace engine::sdl {

FontFiles FindFontFiles() { return {browser::kRegularFont, browser::kBoldFont, {}}; }

FontFiles FindFontFiles(const std::string&, const std::string&) { return FindFontFiles(); }

}  // namespace engine::sdl
