#pragma once
// The log: info and error lines to standard error, with the recent lines kept
// for tests and the diagnostics dump.

#include <deque>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  enum class Level { Info, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void Info(std::string_view text) { Write(Level::Info, text); }
  void Error(std::string_view text) { Write(Level::Error, text); }

  const std::deque<Line>& Recent() const { return recent_; }
  bool Contains(std::string_view fragment) const;
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  void Write(Level level, std::string_view text);

  static constexpr std::size_t kKept = 512;
  std::deque<Line> recent_;
  bool echo_ = true;
};

}  // namespace engine
