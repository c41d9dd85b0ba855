#include "app/game_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/activity.h"
#include "app/scene_dump.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/storage/instance_lock.h"

namespace numbricks::app {

namespace {

// Without vertical sync (offscreen, some drivers) nothing else would hold a
// moving scene to a sane rate.
constexpr auto kMinFrame = std::chrono::microseconds(1'000'000 / 60);
// Paused with work waiting: a few frames a second serve what runs on
// unscaled time.
constexpr int kFrozenWaitMs = 100;
// Idle: sleep in the event queue until something happens. Nothing in the game
// counts time while idle (ad loads and countdowns keep the loop moving), so a
// wait that ends without an event just waits again; the timeout only bounds
// how long a quit signal may wait for attention.
constexpr int kIdleWaitMs = 1000;

// Taken while the program loads, so the start-up trace counts from launch.
const auto kLaunch = std::chrono::steady_clock::now();

// Start-up is measured from outside by the time this line appears.
void TraceFirstFrame() {
  const char* trace = std::getenv("NUMBRICKS_TRACE_FIRST_FRAME");
  if (!trace || std::string(trace) != "1") return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunch).count();
  std::printf("first-frame-ms %.1f\n", ms);
  std::fflush(stdout);
}

}  // namespace

void GameLoop::RunInteractive() {
  auto last = Clock::now();
  bool presented = false;
  while (!runtime_.QuitRequested()) {
    // The first frame goes up before the first events are read: they only
    // say that the window appeared, and reading them takes milliseconds.
    if (presented && !window_.PumpEvents()) break;
    AnswerForwardRequest();
    const auto frameStart = Clock::now();
    const float elapsed = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    runtime_.Frame(std::clamp(elapsed, 0.0f, kMaxFrame));
    if (runtime_.QuitRequested()) break;
    window_.Render();
    if (!presented) {
      presented = true;
      TraceFirstFrame();
      startSaves_.End();
    }
    Pace(frameStart);
  }
  startSaves_.End();  // closed before the first frame: the saves go now
  FinishMoving();
}

void GameLoop::Pace(Clock::time_point frameStart) {
  switch (SceneActivity(runtime_)) {
    case Activity::Moving:
      std::this_thread::sleep_until(frameStart + kMinFrame);
      break;
    case Activity::Frozen:
      window_.WaitForEvent(kFrozenWaitMs);
      break;
    case Activity::Idle:
      // Woken once a second anyway, to answer a second launch.
      while (!window_.WaitForEvent(kIdleWaitMs) && !runtime_.QuitRequested()) AnswerForwardRequest();
      // A stream of events (the mouse moving over the window) draws no
      // faster than a moving scene does.
      std::this_thread::sleep_until(frameStart + kMinFrame);
      break;
  }
}

void GameLoop::AnswerForwardRequest() {
  if (lock_ && lock_->TakeForwardRequest()) window_.BringForward();
}

void GameLoop::FinishMoving() {
  engine::Time& time = runtime_.GetTime();
  const double start = time.TimeSinceStart();
  const long maxFrames = std::lround(kFinishSeconds / ScriptRunner::kFrame) + 1;
  for (long frame = 0; frame < maxFrames; ++frame) {
    // A game paused behind the quit dialog or the pause card still finishes
    // its move: the move is part of what the player saved by playing it.
    time.SetTimeScale(1);
    if (!runtime_.ActiveScene().HasPendingWork()) return;
    if (time.TimeSinceStart() - start >= kFinishSeconds) return;
    runtime_.Frame(ScriptRunner::kFrame);
  }
}

bool GameLoop::StepFixed(float seconds) {
  if (!window_.PumpEvents()) return false;
  runtime_.Frame(seconds);
  return true;
}

bool GameLoop::SaveShot(const std::string& path, std::string& error) {
  window_.Render();
  return window_.SaveScreenshot(path, error);
}

bool GameLoop::SaveDump(const std::string& path, std::string& error) {
  DumpGeometry geometry;
  geometry.canvasSize = runtime_.ReferenceResolution();
  geometry.windowWidth = window_.PixelWidth();
  geometry.windowHeight = window_.PixelHeight();
  geometry.canvasToWindow = [this](engine::Vec2 p) { return window_.CanvasToWindow(p); };
  return WriteSceneDump(path, DumpScene(runtime_.ActiveScene(), geometry), error);
}

}  // namespace numbricks::app
