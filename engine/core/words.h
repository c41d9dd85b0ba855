#pragma once
// A text's words: the runs of characters between white space (space, tab,
// line breaks, vertical tab, form feed), as a script's line or a paragraph
// to wrap is read. Independent of any locale, so a byte of a UTF-8
// character never counts as a space.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::string> Words(std::string_view text);

}  // namespace engine
