#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Write(Level level, std::string_view text) {
  if (echo_) {
    std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "", static_cast<int>(text.size()), text.data());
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
