#pragma once
// The animation player: named triggers drive clips written in code.
//
// A clip samples a pose (scale, rotation, alpha and offset relative to the
// object's rest state) over its length. Triggers stay pending until a
// transition uses them (in the next frame) or they are reset; a trigger leads
// from any state to its target state, restarting the clip.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/animation/easing.h"
#include "engine/core/math.h"

namespace engine {

struct AnimationPose {
  Vec2 scale{1, 1};
  float rotation = 0;
  float alpha = 1;
  Vec2 offset;
};

struct AnimationClip {
  float length = 0;
  bool loop = false;
  std::function<AnimationPose(float time)> sample;
  // Instead of sample: a clip that goes on from wherever the object stood
  // when its state was entered, so a change of state never jumps.
  std::function<AnimationPose(float time, const AnimationPose& from)> sampleFrom{};
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  // Where a clip that does not loop goes when it ends; empty: it holds its last pose.
  std::string next;
};

struct AnimatorController {
  std::vector<AnimatorState> states;  // the first one is the entry state
  std::map<std::string, std::string> triggers;  // trigger name -> target state
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

class Animator : public Component {
 public:
  AnimatorControllerRef controller;
  // Runs on unscaled time, so it plays while the game is paused.
  bool unscaledTime = false;

  // Enters state now and shows its first pose at once instead of with the
  // next frame, for an object that must never be drawn in another pose first
  // (a new brick that grows in from small). Called before the animator is
  // made, the state is the one it starts in. Unknown states are ignored.
  void Play(const std::string& state);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerPending(const std::string& name) const;
  const std::string& CurrentState() const { return state_; }
  float StateTime() const { return stateTime_; }

  std::string TypeName() const override { return "Animator"; }
  // Frames while its clip runs, loops, leads on to another state or has a
  // trigger waiting for the next transition; on the clock it runs on.
  FrameNeed NeedsFrames() const override;

 protected:
  void OnCreate() override;
  void Frame() override;
  void OnDestroy() override;

 private:
  const AnimatorState* Find(const std::string& name) const;
  // The current state's entry in the controller, looked up by name only when
  // the state or the controller changed: every brick's animator asks for it
  // every frame, and comparing names each time was a good part of a frame.
  const AnimatorState* Current() const;
  void Enter(const std::string& name);
  void Apply(const AnimationPose& pose);
  void ShowFirstPose();

  std::vector<std::string> pending_;
  std::string state_;
  // What Current() found for state_ in found_.controller; held, so that a
  // controller replaced and freed cannot be mistaken for the next one.
  struct FoundState {
    AnimatorControllerRef controller;
    const AnimatorState* state = nullptr;
  };
  mutable FoundState found_;
  float stateTime_ = 0;
  Vec2 restScale_{1, 1};
  AnimationPose applied_;
  AnimationPose entered_;  // the pose when the current state was entered
  bool made_ = false;
  std::string playFirst_;  // a state played before the animator was made
};

}  // namespace engine
