// The script reader (--script). Promises: it never crashes; a refused script
// gives no command and one safe line naming the line; every command read has
// a finite wait of at most a day and points that are numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = numbricks::app::ParseScript(text);
  if (!result.error.empty()) {
    fuzz::Check(result.script.commands.empty(), "a refused script runs nothing", result.error);
    fuzz::Check(result.error.rfind("script line ", 0) == 0, "a refusal names the line", result.error);
    fuzz::Check(fuzz::PrintsSafely(result.error), "a refusal prints safely", result.error);
    return 0;
  }
  for (const auto& command : result.script.commands) {
    fuzz::Check(std::isfinite(command.seconds) && command.seconds >= 0 && command.seconds <= 24 * 60 * 60,
                "waits are finite and at most a day", std::to_string(command.seconds));
    for (float v : {command.from.x, command.from.y, command.to.x, command.to.y})
      fuzz::Check(std::isfinite(v), "points are finite numbers");
    fuzz::Check(command.line >= 1, "commands know their line");
  }
  return 0;
}
