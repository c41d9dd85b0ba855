#pragma once
// Replays a parsed script against the running game, in fixed frames of 1/60 s
// of game time whatever the machine's speed, so a script gives the same game
// on every run with the same seed.

#include <string>

#include "app/script.h"
#include "engine/ui/event_system.h"

namespace engine {
class Runtime;
}

namespace numbricks::app {

// What the runner needs from the window side; the app gives the real window,
// tests give a stand-in.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Runs one frame of seconds of game time. False once the window was closed.
  virtual bool StepFixed(float seconds) = 0;
  virtual bool SaveShot(const std::string& path, std::string& error) = 0;
  virtual bool SaveDump(const std::string& path, std::string& error) = 0;
};

struct ScriptOutcome {
  enum class End {
    Finished,      // every line ran; the game goes on
    Quit,          // a `quit` line, or the game asked to quit
    WindowClosed,  // the player closed the window meanwhile
    Failed,        // a line could not be carried out; see error and exitStatus
  };
  End end = End::Finished;
  std::string error;  // "script line N: <problem>"
  int exitStatus = 0;
};

class ScriptRunner {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  ScriptRunner(engine::Runtime& runtime, ScriptHost& host) : runtime_(runtime), host_(host) {}

  ScriptOutcome Run(const Script& script);

  // Canvas point with the origin at the top left (as scripts write them) to
  // the engine's canvas, origin bottom left.
  static engine::Vec2 FromTopLeft(engine::Vec2 point, engine::Vec2 canvasSize);

 private:
  // Each returns false when the run must stop; outcome_ then says why.
  bool Execute(const ScriptCommand& command);
  bool Step();
  bool Frames(float seconds);
  bool Pointer(engine::ui::PointerInput::Kind kind, engine::Vec2 point);
  bool Fail(const ScriptCommand& command, const std::string& problem, int exitStatus);

  engine::Runtime& runtime_;
  ScriptHost& host_;
  ScriptOutcome outcome_;
};

}  // namespace numbricks::app
