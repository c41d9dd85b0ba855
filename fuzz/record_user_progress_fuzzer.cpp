// The progress record ("UserProgress"), read as the first start of a run
// reads it. Promises: loading never crashes and always gives a record; an
// unreadable text is kept under a backup key; a record that loads saves a
// text that loads back to the same record; the start-up line prints safely.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "fuzz_checks.h"
#include "progress/user_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using numbricks::UserProgress;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::MemoryPreferences prefs;
  engine::Log log;
  log.SetEcho(false);
  prefs.SetString(UserProgress::kKey, text);
  auto progress = UserProgress::Load(prefs, log);
  fuzz::Check(progress != nullptr, "loading always gives a record");

  bool unreadable = false;
  for (const auto& line : log.Recent()) {
    fuzz::Check(fuzz::PrintsSafely(line.text), "log lines print safely", line.text);
    // Only an error line says so: the start-up line shows the text itself.
    unreadable = unreadable || (line.level == engine::Log::Level::Error &&
                                line.text.find("cannot read the record") != std::string::npos);
  }
  if (unreadable) {
    fuzz::Check(prefs.GetString("UserProgress.corrupt", "<none>") == text, "an unreadable record is kept", text);
    return 0;
  }
  // Saving writes the record; a second load of that text must agree.
  progress->Save();
  engine::Log again;
  again.SetEcho(false);
  auto reloaded = UserProgress::Load(prefs, again);
  fuzz::Check(reloaded->ToJson() == progress->ToJson(), "a saved record loads back the same",
              prefs.GetString(UserProgress::kKey));
  for (const auto& line : again.Recent())
    fuzz::Check(line.level != engine::Log::Level::Error, "a saved record loads without error", line.text);
  return 0;
}
