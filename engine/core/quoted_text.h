#pragma once
// Outside text (a key from an imported file, a word of a script, a stored
// record) shown inside an error or log line. It is made safe to print:
// control characters, backslashes, quotes, bytes that are not UTF-8 and the
// invisible characters that reorder a line are shown as escapes ("\n",
// "\x01", "\u202e"), so a line never breaks, hides or rewrites what follows
// it. Past a length it is cut at a character boundary and the full size said.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bytes of the original text kept in an error line.
inline constexpr std::size_t kQuotedBytes = 64;
// File paths are kept longer: their end (the file's name) matters most.
inline constexpr std::size_t kQuotedPathBytes = 1024;

// 'text' between single quotes; a cut text ends in "..." after the quote
// with its size: 'aaaa'... (5000 bytes).
std::string Quoted(std::string_view text, std::size_t maxBytes = kQuotedBytes);

// The same cutting without quotes, for text that is the rest of the line:
// only what would break or hide the line is escaped, so a backslash or a
// quote reads as itself.
std::string Shortened(std::string_view text, std::size_t maxBytes);

}  // namespace engine
