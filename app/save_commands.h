#pragma once
// The command-line save transfer: every preference as one JSON object, out
// and back in. Strings stay JSON strings and integers JSON numbers, so a file
// that was exported imports back to the same keys and values.

#include <optional>
#include <string>

#include "engine/preferences.h"

namespace numbricks::app {

// Every key in key order; newline-terminated.
std::string ExportSaves(const engine::PreferencesStore& prefs);

// Checks the whole text first and then writes every entry in one transaction;
// keys the text does not name keep their values. On any problem nothing is
// written and the result says what is wrong (naming the key when one is at
// fault).
std::optional<std::string> ImportSaves(engine::PreferencesStore& prefs, const std::string& text);

}  // namespace numbricks::app
