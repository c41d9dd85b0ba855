#pragma once
// Steps frames of a chosen duration without a window, and feeds pointer
// input at canvas points or screen pixels: how tests and the script runner
// drive the game. The screen is the runtime's (canvas-sized until set).

#include "engine/core/math.h"

namespace engine {

class Runtime;
class GameObject;

class HeadlessDriver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit HeadlessDriver(Runtime& runtime) : runtime_(runtime) {}

  // One frame that lasted seconds (unscaled).
  void Step(float seconds = kFrame);
  // Frames of frameSeconds until seconds of unscaled time have passed.
  void RunFor(float seconds, float frameSeconds = kFrame);

  // Shows the canvas on a screen of this many pixels, as a window would.
  void SetScreenSize(int pixelWidth, int pixelHeight);
  // A screen pixel (origin top left, y down) as a canvas point, for the
  // pointer input below.
  Vec2 FromScreen(Vec2 pixel) const;

  // Pointer input at canvas points (origin bottom left); each runs one frame.
  void Down(Vec2 point);
  void Up(Vec2 point);
  void Move(Vec2 point);
  void Click(Vec2 point);
  // Clicks the centre of the object's rectangle.
  void Click(const GameObject& object);
  // Presses at from, moves in steps over seconds, releases at to.
  void Drag(Vec2 from, Vec2 to, float seconds);

  static Vec2 Centre(const GameObject& object);

 private:
  Runtime& runtime_;
};

}  // namespace engine
