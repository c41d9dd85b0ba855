/*
 * Carries out script commands one after another by queueing input and then running fixed frames
 * through the host. Frames are run only through Step, which also notices a closed window or a quit
 * request. A false return travels up through the helpers to Run and ends the script, so whoever
 * returns false first must have set outcome_.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/quoted_text.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"

namespace numbricks::app {

using Kind = ScriptCommand::Kind;
using PointerKind = engine::ui::PointerInput::Kind;

// Only y flips: on a canvas 1920 high, (100, 200) becomes (100, 1720).
engine::Vec2 ScriptRunner::FromTopLeft(engine::Vec2 point, engine::Vec2 canvasSize) {
  return {point.x, canvasSize.y - point.y};
}

// The reset lets one runner replay several scripts; its default end, Finished, stands when no
// command stops the run.
ScriptOutcome ScriptRunner::Run(const Script& script) {
  outcome_ = {};
  for (const ScriptCommand& command : script.commands) {
    if (!Execute(command)) return outcome_;
  }
  return outcome_;
}

// The frame runs before the quit check, so a quit asked for during a frame ends the run right
// after it. A closed window takes precedence over a quit.
bool ScriptRunner::Step() {
  if (!host_.StepFixed(kFrame)) {
    outcome_.end = ScriptOutcome::End::WindowClosed;
    return false;
  }
  if (runtime_.QuitRequested()) {
    outcome_.end = ScriptOutcome::End::Quit;
    return false;
  }
  return true;
}

bool ScriptRunner::Frames(float seconds) {
  // Rounds to the nearest whole frame: 0.5 s is 30 frames, while 0.005 s is 0.3 of a frame and
  // runs none.
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames; ++i)
    if (!Step()) return false;
  return true;
}

// Queues before stepping, so the event is already waiting when the frame starts.
bool ScriptRunner::Pointer(PointerKind kind, engine::Vec2 point) {
  engine::ui::EventSystem::Current(runtime_).QueuePointer({kind, point});
  return Step();
}

// The result is always false, so callers can return it directly to stop the run.
bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& problem, int exitStatus) {
  outcome_.end = ScriptOutcome::End::Failed;
  outcome_.error = "script line " + std::to_string(command.line) + ": " + problem;
  outcome_.exitStatus = exitStatus;
  return false;
}

bool ScriptRunner::Execute(const ScriptCommand& command) {
  const engine::Vec2 canvas = runtime_.ReferenceResolution();
  const engine::Vec2 from = FromTopLeft(command.from, canvas);
  const engine::Vec2 to = FromTopLeft(command.to, canvas);
  auto click = [&](engine::Vec2 point) {
    // Down and up in one frame, as a quick tap arrives.
    engine::ui::EventSystem::Current(runtime_).QueuePointer({PointerKind::Down, point});
    // Only this second event goes through Pointer, which steps; sending both that way would spread
    // the click over two frames.
    return Pointer(PointerKind::Up, point);
  };
  switch (command.kind) {
    case Kind::Wait:
      return Frames(command.seconds);
    case Kind::Click:
      return click(from);
    case Kind::Down:
      return Pointer(PointerKind::Down, from);
    case Kind::Up:
      return Pointer(PointerKind::Up, from);
    case Kind::Move:
      return Pointer(PointerKind::Move, from);
    case Kind::Drag: {
      if (!Pointer(PointerKind::Down, from)) return false;
      // At least one move, so a drag of 0 seconds still reaches its end point before the release.
      // A drag of 0.5 s takes 32 frames: the press, 30 moves and the release.
      const long steps = std::max(1L, std::lround(command.seconds / kFrame));
      // Counting from 1 makes the last fraction 1, the end point; four steps give 0.25, 0.5, 0.75
      // and 1.
      for (long i = 1; i <= steps; ++i)
        if (!Pointer(PointerKind::Move, engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps))) return false;
      return Pointer(PointerKind::Up, to);
    }
    case Kind::Tap: {
      const engine::GameObject* object = runtime_.ActiveScene().FindActive(command.argument);
      if (!object) return Fail(command, "no active object named " + engine::Quoted(command.argument), 2);
      // The centre goes to click as it is, without the flip that script points get.
      return click(engine::HeadlessDriver::Centre(*object));
    }
    case Kind::Key:
      // Unlike a click, press and release take a frame each; if the first frame ends the run, the
      // release is not queued.
      engine::Input::Current(runtime_).QueueKey(command.key, true);
      if (!Step()) return false;
      engine::Input::Current(runtime_).QueueKey(command.key, false);
      return Step();
    // The runner steps no frame for a shot or a dump, so neither adds game time here.
    case Kind::Shot: {
      std::string error;
      if (!host_.SaveShot(command.argument, error)) return Fail(command, error, 1);
      return true;
    }
    case Kind::Dump: {
      std::string error;
      if (!host_.SaveDump(command.argument, error)) return Fail(command, error, 1);
      return true;
    }
    case Kind::Quit:
      outcome_.end = ScriptOutcome::End::Quit;
      return false;
  }
  return true;
}

}  // namespace numbricks::app
