/*
 * Plays one controller state at a time. SetTrigger queues names; Frame uses at most one of them to
 * switch state, advances the state's time, samples the clip and hands the pose to Apply. Play
 * switches at once and shows the pose at time 0 without waiting for a frame. The last pose stays
 * in applied_, so the next one can be laid on as a change and a new state can start from it.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/graphic.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerPending(name)) pending_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(pending_, name); }

bool Animator::IsTriggerPending(const std::string& name) const {
  return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

void Animator::Play(const std::string& name) {
  if (!Find(name)) return;
  // Before OnCreate the rest scale has not been read, so the name is only kept; the controller
  // must already be set for Find to accept it.
  if (!made_) {
    playFirst_ = name;
    return;
  }
  Enter(name);
  ShowFirstPose();
}

void Animator::OnCreate() {
  restScale_ = rectTransform().localScale;
  made_ = true;
  if (!playFirst_.empty()) {
    Enter(playFirst_);
    ShowFirstPose();
  } else if (controller && !controller->states.empty()) {
    Enter(controller->states.front().name);
  }
}

void Animator::OnDestroy() { pending_.clear(); }

const AnimatorState* Animator::Find(const std::string& name) const {
  if (!controller) return nullptr;
  for (const auto& s : controller->states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* Animator::Current() const {
  // Comparing the controller is enough here, since Enter refreshes the entry whenever state_
  // changes.
  if (found_.controller != controller) found_ = {controller, Find(state_)};
  return found_.state;
}

void Animator::Enter(const std::string& name) {
  state_ = name;
  found_ = {controller, Find(state_)};
  stateTime_ = 0;
  entered_ = applied_;
}

FrameNeed Animator::NeedsFrames() const {
  if (!controller) return FrameNeed::None;
  const FrameNeed clock = unscaledTime ? FrameNeed::RealTime : FrameNeed::ScaledTime;
  if (!pending_.empty())
    for (const auto& [trigger, target] : controller->triggers)
      if (IsTriggerPending(trigger)) return clock;
  const AnimatorState* state = Current();
  if (!state) return FrameNeed::None;
  const bool changing = state->clip.loop || stateTime_ < state->clip.length || !state->next.empty();
  return changing ? clock : FrameNeed::None;
}

void Animator::Frame() {
  if (!controller) return;
  // Takes the earliest pending trigger the controller knows; unknown ones stay queued and the
  // others wait for later frames. The loop must stop after the erase, which invalidates the
  // iterator.
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    auto target = controller->triggers.find(*it);
    if (target == controller->triggers.end()) continue;
    pending_.erase(it);
    Enter(target->second);
    break;
  }
  const AnimatorState* state = Current();
  if (!state) return;
  const Time& time = runtime().GetTime();
  stateTime_ += unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
  const AnimationClip& clip = state->clip;
  float t = stateTime_;
  if (clip.length > 0 && t >= clip.length) {
    if (clip.loop) {
      t = std::fmod(t, clip.length);
    } else if (!state->next.empty()) {
      const std::string next = state->next;
      Enter(next);
      t = 0;
      state = Current();
      if (!state) return;
    } else {
      t = clip.length;
    }
  }
  if (state->clip.sampleFrom)
    Apply(state->clip.sampleFrom(t, entered_));
  else if (state->clip.sample)
    Apply(state->clip.sample(t));
}

void Animator::ShowFirstPose() {
  const AnimatorState* state = Current();
  if (!state) return;
  if (state->clip.sampleFrom)
    Apply(state->clip.sampleFrom(0, entered_));
  else if (state->clip.sample)
    Apply(state->clip.sample(0));
}

void Animator::Apply(const AnimationPose& pose) {
  RectTransform& r = rectTransform();
  r.localScale = Vec2::Scale(restScale_, pose.scale);
  // Only the difference from the last pose is added, so moves made by other code survive: going
  // from rotation 10 to 15 adds 5. Scale is instead overwritten from the rest scale.
  r.rotation += pose.rotation - applied_.rotation;
  r.anchoredPosition += pose.offset - applied_.offset;
  // A return to alpha 1 is still written once, because applied_ differs then; an object that stays
  // opaque gets no group.
  if (pose.alpha != applied_.alpha || pose.alpha != 1) {
    auto* group = gameObject().GetComponent<ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<ui::CanvasGroup>();
    group->alpha = pose.alpha;
  }
  applied_ = pose;
}

}  // namespace engine
