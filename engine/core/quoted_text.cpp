/*
 * Turns arbitrary bytes into text that can be printed on one line. Quoted and Shortened both run
 * Escape, which walks the input one UTF-8 sequence at a time: SequenceAt measures and decodes it,
 * then it is copied as it stands or replaced by an escape. The limit counts bytes of the input, so
 * the escaped result can be longer than maxBytes.
 */
#include "engine/core/quoted_text.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

struct Escaped {
  std::string text;
  bool cut = false;
};

// The length of the UTF-8 sequence starting at text[i] and its code point,
// or 0 when the bytes there are not a well-formed sequence.
std::size_t SequenceAt(std::string_view text, std::size_t i, std::uint32_t& code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // min is the smallest code that needs this many bytes: C0 80 decodes to 0, below 0x80, and is
    // refused further down.
    length = 2, code = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is malformed; without this check the loop would read
  // past the view.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// C1 controls and the marks that reorder or hide text when printed.
bool Invisible(std::uint32_t code) {
  return (code >= 0x80 && code <= 0x9F) || (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

std::string Hex(const char* format, std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
  return buffer;
}

std::string EscapeAscii(unsigned char c, bool quoting) {
  if (!quoting && (c == '\\' || c == '\'')) return std::string(1, static_cast<char>(c));
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\\':
      return "\\\\";
    case '\'':
      return "\\'";
    default:
      if (c < 0x20 || c == 0x7F) return Hex("\\x%02x", c);
      return std::string(1, static_cast<char>(c));
  }
}

Escaped Escape(std::string_view text, std::size_t maxBytes, bool quoting) {
  Escaped out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint32_t code = 0;
    const std::size_t length = SequenceAt(text, i, code);
    // A malformed byte is consumed alone, so decoding resumes at the very next byte and the loop
    // always advances.
    const std::size_t consumed = length == 0 ? 1 : length;
    // Tested before anything is appended, so a character is kept whole or left out: with a limit
    // of 64, a three-byte character starting at 62 is cut.
    if (i + consumed > maxBytes) {
      out.cut = true;
      break;
    }
    if (length == 0) {
      out.text += Hex("\\x%02x", static_cast<unsigned char>(text[i]));
    } else if (length == 1) {
      out.text += EscapeAscii(static_cast<unsigned char>(code), quoting);
    } else if (Invisible(code)) {
      out.text += Hex("\\u%04x", code);
    } else {
      out.text.append(text.substr(i, length));
    }
    i += consumed;
  }
  return out;
}

std::string SizeNote(std::size_t size) { return " (" + std::to_string(size) + " bytes)"; }

}  // namespace

std::string Quoted(std::string_view text, std::size_t maxBytes) {
  Escaped escaped = Escape(text, maxBytes, true);
  std::string quoted = "'" + escaped.text + "'";
  // The size given is that of the original text, not of its escaped form.
  if (escaped.cut) quoted += "..." + SizeNote(text.size());
  return quoted;
}

std::string Shortened(std::string_view text, std::size_t maxBytes) {
  Escaped escaped = Escape(text, maxBytes, false);
  if (escaped.cut) escaped.text += "..." + SizeNote(text.size());
  return escaped.text;
}

}  // namespace engine
