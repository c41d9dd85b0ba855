#pragma once
// The command-line save transfer: every preference as one JSON object, out
// and back in. Strings stay JSON strings and integers JSON numbers, so a file
// that was exported imports back to the same keys and values.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/preferences.h"

namespace numbricks::app {

// An import larger than this is refused before it is parsed: saves are
// kilobytes, and the whole text is held in memory several times over.
inline constexpr std::size_t kMaxImportBytes = std::size_t{64} << 20;

// Every key in key order; newline-terminated.
std::string ExportSaves(const engine::PreferencesStore& prefs);

// Reads all of in into text, refusing (with the reason) more than
// kMaxImportBytes or a failed read.
std::optional<std::string> ReadImportText(std::FILE* in, std::string& text);

// Checks the whole text first and then writes every entry in one transaction;
// keys the text does not name keep their values. The text must be one JSON
// object and nothing after it but white space. On any problem nothing is
// written and the result says what is wrong, quoting the key at fault
// escaped and shortened.
std::optional<std::string> ImportSaves(engine::PreferencesStore& prefs, const std::string& text);

}  // namespace numbricks::app
