#pragma once
// The run loop of the game window: real-time frames while something moves,
// sleeping in the event queue while nothing does, and the fixed frames of a
// test script.

#include <chrono>
#include <string>

#include "app/script_runner.h"
#include "progress/save_batch.h"

namespace engine {
class InstanceLock;
class Runtime;
namespace sdl {
class SdlApp;
}
}  // namespace engine

namespace numbricks::app {

class GameLoop final : public ScriptHost {
 public:
  // The longest frame the game is told about: after a stall (a debugger, a
  // suspended laptop, a long idle sleep) motion resumes instead of jumping.
  static constexpr float kMaxFrame = 0.1f;
  // At most this much game time is spent letting motion come to rest on exit.
  static constexpr float kFinishSeconds = 3.0f;

  // lock, when given, is asked between frames whether a second launch wants
  // the window brought forward.
  GameLoop(engine::Runtime& runtime, engine::sdl::SdlApp& window, engine::InstanceLock* lock = nullptr)
      : runtime_(runtime), window_(window), lock_(lock) {}

  // The saves of the start (a new player's progress, the first game's
  // record) wait in this batch until the first frame is on screen: on a
  // first start each of their transactions would sync the disk before the
  // player sees anything. They go out in one transaction right after it.
  void HoldSavesUntilFirstFrame(SaveBatch batch) { startSaves_ = std::move(batch); }

  // Plays in real time until the window is closed or the game quits, then
  // lets what is moving come to rest.
  void RunInteractive();

  // Steps frames without drawing until no work is pending, at most
  // kFinishSeconds of game time, at normal speed even if the game was paused.
  // Progress is written as it changes, so this is all a clean exit needs.
  void FinishMoving();

  // ScriptHost: fixed frames, drawn only when a shot needs them.
  bool StepFixed(float seconds) override;
  bool SaveShot(const std::string& path, std::string& error) override;
  bool SaveDump(const std::string& path, std::string& error) override;

 private:
  using Clock = std::chrono::steady_clock;

  // Blocks until the next frame is due, given what the scene is doing.
  void Pace(Clock::time_point frameStart);
  // Brings the window forward when a second launch asked for it.
  void AnswerForwardRequest();

  engine::Runtime& runtime_;
  engine::sdl::SdlApp& window_;
  engine::InstanceLock* lock_;
  SaveBatch startSaves_;
};

}  // namespace numbricks::app
