#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle, in this order for each component:
//   OnCreate   once, when the component's object is first active in the
//              hierarchy (after a template copy or scene build completes, so
//              every field set by the builder is in place);
//   OnEnable   after OnCreate and whenever it becomes enabled and active again;
//   Start      once, before its first Frame (frame phase 2);
//   Frame      every frame while enabled and active;
//   OnDisable  when it stops being enabled and active, and before destruction;
//   OnDestroy  once, when its object is destroyed (only if OnCreate ran).
// Timed tasks started by a component stop, without calling back, when its
// object is destroyed.
//
// The run loop sleeps while nothing would change without input. A component
// whose Frame does work on its own (a fall timer, a countdown) says so through
// NeedsFrames, and says None again as soon as that work stands still (the game
// is over, or waits for the player), so an idle game costs no CPU.

#include <functional>
#include <string>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Runtime;
struct RectTransform;

// What a component's Frame needs from the run loop right now.
enum class FrameNeed {
  None,        // its Frame would change nothing: the loop may sleep
  ScaledTime,  // it counts scaled time: frames while the time scale is above 0
               // (a paused game sleeps, and unpausing is input that wakes it)
  RealTime,    // it counts unscaled time: frames even while paused
};

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *object_; }
  RectTransform& rectTransform() const;
  Runtime& runtime() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // The class name shown by the scene dump.
  virtual std::string TypeName() const { return "Component"; }

  // Asked between frames of components that have their own Frame, have
  // started and are enabled on an active object. Cheap and without side
  // effects: the run loop asks after every frame.
  virtual FrameNeed NeedsFrames() const { return FrameNeed::None; }

  // Runs step at once and then once per frame (phase 5) until it returns true.
  // It stops silently when this component's object is destroyed.
  void StartTask(std::function<bool()> step);
  // Calls callback after seconds of scaled time (the frame in which the
  // accumulated frame time reaches seconds).
  void StartDelay(float seconds, std::function<void()> callback);

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Only reached when a class does not override it (overrides do not call
  // it): such a component is then left out of later frames.
  virtual void Frame();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool framesNothing_ = false;  // its class has no Frame of its own
};

}  // namespace engine
