#pragma once
// Timed moves and scales of any display rectangle: its anchored position or
// its scale glides from where it is to a target over a number of seconds of
// scaled game time (a paused game holds it still), linearly or eased.
//
// A tween is a timed task of the component that starts it, its owner. It
// stops silently, its callback never called, when the owner's object or the
// moved object is destroyed, or when it is cancelled. Otherwise the callback
// runs exactly once, in the frame the target is reached, after the target
// value is set, so it may start the next tween or destroy the object.
//
// Timing is that of every timed task: the first step is taken at once with
// the current frame's time (a tween of 0 seconds arrives, and calls back,
// before Move returns), then one step per frame. Two tweens of the same value
// both run; the one started last writes last. A hidden owner pauses it.
//
//   Tween::Move(*this, slot, cachedPosition, 0.1f);
//   Tween::Scale(*this, gameObject(), {1, 1}, 0.2f, Ease::OutBack, [this] { OnLifted(); });

#include <functional>
#include <memory>

#include "engine/animation/easing.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class GameObject;

class Tween {
 public:
  using Callback = std::function<void()>;

  // A handle to no tween: not running, cancelling does nothing.
  Tween() = default;

  // Glides target's anchored position to `to`.
  static Tween Move(Component& owner, GameObject& target, Vec2 to, float seconds, Ease ease = Ease::Linear,
                    Callback onDone = {});
  // Glides target's scale to `to`.
  static Tween Scale(Component& owner, GameObject& target, Vec2 to, float seconds, Ease ease = Ease::Linear,
                     Callback onDone = {});

  // Still on its way: not arrived, cancelled or stopped with an object.
  bool Running() const;
  // Stops it where it is, without its callback.
  void Cancel();

 private:
  struct State;
  enum class Property { Position, Scale };

  explicit Tween(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static Tween Start(Component& owner, GameObject& target, Property property, Vec2 to, float seconds, Ease ease,
                     Callback onDone);

  std::shared_ptr<State> state_;
};

}  // namespace engine
