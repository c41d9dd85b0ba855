#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace engine {

void Log::Write(Level level, std::string_view text) {
  if (echo_) {
    // One write per line, and no formatting: the first line logged would
    // otherwise bring in the C library's whole formatter, which a browser
    // compiles before it runs.
    std::string line(level == Level::Error ? "error: " : "");
    line.append(text.substr(0, text.find('\0'))).push_back('\n');  // a text ends at a NUL, as printed before
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  recent_.push_back({level, std::string(text)});
  if (recent_.size() > kKept) recent_.pop_front();
}

bool Log::Contains(std::string_view fragment) const {
  for (const auto& line : recent_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
