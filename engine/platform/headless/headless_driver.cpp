/*
 * Drives the runtime by hand, one frame per call. Pointer calls queue their event with the UI's
 * event system and then step, so the frame that handles the event has run when the call returns.
 * Clicks on objects and drags are built from these same calls.
 */
#include "engine/platform/headless/headless_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/event_system.h"

namespace engine {

void HeadlessDriver::Step(float seconds) { runtime_.Frame(seconds); }

void HeadlessDriver::RunFor(float seconds, float frameSeconds) {
  // Rounded to whole frames, and at least one: at 60 frames per second 0.04 seconds is 2.4 frames
  // and runs 2, and 0 seconds still runs 1.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
  for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void HeadlessDriver::SetScreenSize(int pixelWidth, int pixelHeight) { runtime_.SetScreen(pixelWidth, pixelHeight); }

Vec2 HeadlessDriver::FromScreen(Vec2 pixel) const { return runtime_.Screen().ToCanvas(pixel); }

void HeadlessDriver::Down(Vec2 point) {
  ui::EventSystem::Current(runtime_).QueuePointer({ui::PointerInput::Kind::Down, point});
  Step();
}

void HeadlessDriver::Up(Vec2 point) {
  ui::EventSystem::Current(runtime_).QueuePointer({ui::PointerInput::Kind::Up, point});
  Step();
}

void HeadlessDriver::Move(Vec2 point) {
  ui::EventSystem::Current(runtime_).QueuePointer({ui::PointerInput::Kind::Move, point});
  Step();
}

void HeadlessDriver::Click(Vec2 point) {
  // Down and up in one frame, as a quick tap arrives.
  ui::EventSystem::Current(runtime_).QueuePointer({ui::PointerInput::Kind::Down, point});
  ui::EventSystem::Current(runtime_).QueuePointer({ui::PointerInput::Kind::Up, point});
  Step();
}

Vec2 HeadlessDriver::Centre(const GameObject& object) { return layout::WorldBounds(object).Center(); }

void HeadlessDriver::Click(const GameObject& object) { Click(Centre(object)); }

void HeadlessDriver::Drag(Vec2 from, Vec2 to, float seconds) {
  Down(from);
  // A drag of 0.1 seconds makes 6 moves, and with the press and the release it takes 8 frames.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
  // Counts from 1 to steps, so the first move already leaves the start and the last lands on the
  // end point before the release there.
  for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
  Up(to);
}

}  // namespace engine
