// The save import (--import-saves). Promises: it never crashes; a refused
// file changes nothing and says why in one safe line; an accepted file is
// exported and imported again to the same keys and values.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/save_commands.h"
#include "engine/core/preferences.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::MemoryPreferences prefs;
  prefs.SetString("kept", "before");
  const auto before = prefs.All();

  const auto problem = numbricks::app::ImportSaves(prefs, text);
  if (problem) {
    fuzz::Check(prefs.All() == before, "a refused import changes nothing", text);
    fuzz::Check(!problem->empty() && fuzz::PrintsSafely(*problem), "a refusal says why in one safe line", *problem);
    return 0;
  }
  engine::MemoryPreferences copy;
  const auto exported = numbricks::app::ExportSaves(prefs);
  const auto again = numbricks::app::ImportSaves(copy, exported);
  fuzz::Check(!again, "an export imports", exported + "\n" + again.value_or(""));
  fuzz::Check(copy.All() == prefs.All(), "an export imports to the same keys and values", exported);
  return 0;
}
