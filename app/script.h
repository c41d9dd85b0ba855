#pragma once
// The test script: one command a line, replayed by the script runner in fixed
// frames. The whole file is read before anything runs, so a bad line stops
// the run before the game has done anything.
//
//   wait SECONDS              let game time pass
//   click X Y | down X Y | up X Y | move X Y
//   drag X1 Y1 X2 Y2 SECONDS  press, move over SECONDS, release
//   tap NAME                  click the centre of the first active object whose
//                             name or path ends with NAME
//   key NAME                  press and release a key (SDL's key name)
//   shot FILE                 the window's pixels as a PNG
//   dump FILE                 the scene's objects as JSON
//   quit                      leave as the close button does
//
// Points are canvas units of the reference resolution with the origin at the
// TOP left, as people read screenshots; `#` starts a comment.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/core/math.h"

namespace numbricks::app {

struct ScriptCommand {
  enum class Kind { Wait, Click, Down, Up, Move, Drag, Tap, Key, Shot, Dump, Quit };

  Kind kind = Kind::Wait;
  int line = 0;            // 1-based line in the file, for messages
  engine::Vec2 from;       // click, down, up, move; drag start
  engine::Vec2 to;         // drag end
  float seconds = 0;       // wait, drag
  std::string argument;    // tap name, shot and dump file
  engine::Key key = engine::Key::Unknown;
};

struct Script {
  std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
  Script script;
  std::string error;  // "script line N: <problem>"; empty when every line was read
};

ScriptParseResult ParseScript(const std::string& text);

// Reads and parses the file; a file that cannot be read is an error too.
ScriptParseResult LoadScript(const std::string& path);

// The command's word as written in scripts ("click", "tap", ...).
const char* CommandWord(ScriptCommand::Kind kind);

}  // namespace numbricks::app
