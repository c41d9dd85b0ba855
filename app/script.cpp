#include "app/script.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/bounded_file.h"
#include "engine/core/quoted_text.h"
#include "engine/core/words.h"

namespace numbricks::app {

namespace {

using Kind = ScriptCommand::Kind;
using engine::Quoted;

// Far beyond any script a test writes; a file this large is not a script.
constexpr std::size_t kMaxScriptBytes = 4 * 1024 * 1024;

// Longer waits are mistakes (a unit slip, a runaway number); a day of
// 60 Hz frames is already five million of them.
constexpr float kMaxSeconds = 24 * 60 * 60;
// Left in the text, these bytes would stick to the first word and make the first command unknown.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Syntax {
  Kind kind;
  const char* word;
  std::size_t arguments;
  const char* usage;  // the arguments as shown in messages
};

// A new command needs a row here and a case in ParseLine. CommandWord searches the same table, so
// a kind without a row comes out as "?".
constexpr std::array kSyntax = {
    Syntax{Kind::Wait, "wait", 1, "SECONDS"},
    Syntax{Kind::Click, "click", 2, "X Y"},
    Syntax{Kind::Down, "down", 2, "X Y"},
    Syntax{Kind::Up, "up", 2, "X Y"},
    Syntax{Kind::Move, "move", 2, "X Y"},
    Syntax{Kind::Drag, "drag", 5, "X1 Y1 X2 Y2 SECONDS"},
    Syntax{Kind::Tap, "tap", 1, "NAME"},
    Syntax{Kind::Key, "key", 1, "NAME"},
    Syntax{Kind::Shot, "shot", 1, "FILE"},
    Syntax{Kind::Dump, "dump", 1, "FILE"},
    Syntax{Kind::Quit, "quit", 0, ""},
};

const Syntax* FindSyntax(const std::string& word) {
  for (const Syntax& s : kSyntax)
    if (word == s.word) return &s;
  return nullptr;
}

// A line's words before its comment.
std::vector<std::string> Words(std::string_view line) { return engine::Words(line.substr(0, line.find('#'))); }

// A line's problem travels as an exception only inside the parser, where it
// saves threading a status through every argument read.
struct LineError {
  std::string problem;
};

// Plain decimal numbers only: strtof alone would also take a leading '+' or
// space and hexadecimal forms. (strtof, not from_chars: not every C++ library
// the game is built with reads floating point with from_chars.)
bool IsDecimalForm(const std::string& text) {
  if (text.empty() || text.find_first_of("xXpP") != std::string::npos) return false;
  const char first = text[0];
  return first == '-' || first == '.' || (first >= '0' && first <= '9');
}

float Number(const std::string& text) {
  if (!IsDecimalForm(text)) throw LineError{Quoted(text) + " is not a number"};
  errno = 0;
  char* stop = nullptr;
  const float value = std::strtof(text.c_str(), &stop);
  if (errno == ERANGE || stop != text.c_str() + text.size() || !std::isfinite(value))
    throw LineError{Quoted(text) + " is not a number"};
  return value;
}

float Seconds(const std::string& text) {
  const float seconds = Number(text);
  if (seconds < 0) throw LineError{"a duration cannot be negative (" + Quoted(text) + ")"};
  if (seconds > kMaxSeconds) throw LineError{"a duration cannot be longer than a day (" + Quoted(text) + ")"};
  return seconds;
}

ScriptCommand ParseLine(const Syntax& syntax, const std::vector<std::string>& words) {
  // Needs at least the command word, or the subtraction would wrap around; ParseScript skips empty
  // lines first. The exact count check that follows guarantees the indexes used in the switch.
  const std::size_t given = words.size() - 1;
  if (given != syntax.arguments) {
    std::string expected = syntax.arguments == 0 ? "no arguments"
                           : std::to_string(syntax.arguments) +
                                 (syntax.arguments == 1 ? " argument (" : " arguments (") + syntax.usage + ")";
    throw LineError{Quoted(words[0]) + " takes " + expected + ", got " + std::to_string(given)};
  }
  ScriptCommand command;
  command.kind = syntax.kind;
  switch (syntax.kind) {
    case Kind::Wait:
      command.seconds = Seconds(words[1]);
      break;
    case Kind::Click:
    case Kind::Down:
    case Kind::Up:
    case Kind::Move:
      // Points stay as written, with the origin at the top left; the runner flips them when it
      // replays the command.
      command.from = {Number(words[1]), Number(words[2])};
      break;
    case Kind::Drag:
      command.from = {Number(words[1]), Number(words[2])};
      command.to = {Number(words[3]), Number(words[4])};
      command.seconds = Seconds(words[5]);
      break;
    case Kind::Key:
      command.key = engine::KeyFromName(words[1]);
      if (command.key == engine::Key::Unknown) throw LineError{"unknown key " + Quoted(words[1])};
      break;
    case Kind::Tap:
    case Kind::Shot:
    case Kind::Dump:
      command.argument = words[1];
      break;
    case Kind::Quit:
      break;
  }
  return command;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
  ScriptParseResult result;
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  std::string_view rest(text);
  if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    ++number;
    const auto words = Words(line);
    if (words.empty()) continue;
    try {
      const Syntax* syntax = FindSyntax(words[0]);
      if (!syntax) throw LineError{"unknown command " + Quoted(words[0])};
      ScriptCommand command = ParseLine(*syntax, words);
      command.line = number;
      result.script.commands.push_back(std::move(command));
    } catch (const LineError& error) {
      result.script.commands.clear();
      result.error = "script line " + std::to_string(number) + ": " + error.problem;
      return result;
    }
  }
  return result;
}

ScriptParseResult LoadScript(const std::string& path) {
  const engine::BoundedFile file = engine::ReadBoundedFile(path, kMaxScriptBytes);
  if (!file.Ok()) {
    ScriptParseResult result;
    result.error = "cannot read script " + Quoted(path, engine::kQuotedPathBytes) + ": " + file.problem;
    return result;
  }
  return ParseScript(file.bytes);
}

const char* CommandWord(ScriptCommand::Kind kind) {
  for (const Syntax& s : kSyntax)
    if (s.kind == kind) return s.word;
  return "?";
}

}  // namespace numbricks::app
