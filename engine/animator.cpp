/*
 * Plays a controller's states and holds a set of easing curves. Each Frame first lets a pending
 * trigger change the state, then adds the frame's time, moves on to the next state if the clip has
 * run out, and applies the sampled pose. Poses are laid on relative to the rest scale and to the
 * pose applied before.
 */
#include "engine/animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/graphic.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
  if (!IsTriggerPending(name)) pending_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(pending_, name); }

bool Animator::IsTriggerPending(const std::string& name) const {
  return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

void Animator::OnCreate() {
  // Scale poses multiply this: an object resting at 2 with a pose scale of 0.5 shows at 1.
  restScale_ = rectTransform().localScale;
  if (controller && !controller->states.empty()) Enter(controller->states.front().name);
}

void Animator::OnDestroy() { pending_.clear(); }

const AnimatorState* Animator::Find(const std::string& name) const {
  if (!controller) return nullptr;
  for (const auto& s : controller->states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::Enter(const std::string& name) {
  state_ = name;
  stateTime_ = 0;
  // Taken here, before the new clip's first Apply overwrites applied_; sampleFrom clips start from
  // it.
  entered_ = applied_;
}

void Animator::Frame() {
  if (!controller) return;
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    auto target = controller->triggers.find(*it);
    if (target == controller->triggers.end()) continue;
    pending_.erase(it);
    Enter(target->second);
    break;
  }
  const AnimatorState* state = Find(state_);
  if (!state) return;
  const Time& time = runtime().GetTime();
  stateTime_ += unscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
  const AnimationClip& clip = state->clip;
  float t = stateTime_;
  if (clip.length > 0 && t >= clip.length) {
    if (clip.loop) {
      // With a length of 0.5, a state time of 1.2 samples at 0.2.
      t = std::fmod(t, clip.length);
    } else if (!state->next.empty()) {
      const std::string next = state->next;
      // Enter sets the state time back to 0, so time past the old clip's end is dropped and the
      // next clip starts at its beginning.
      Enter(next);
      t = 0;
      state = Find(next);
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

void Animator::Apply(const AnimationPose& pose) {
  RectTransform& r = rectTransform();
  r.localScale = Vec2::Scale(restScale_, pose.scale);
  r.rotation += pose.rotation - applied_.rotation;
  r.anchoredPosition += pose.offset - applied_.offset;
  // The first test catches the return to 1, the second keeps a partly transparent pose written
  // every frame.
  if (pose.alpha != applied_.alpha || pose.alpha != 1) {
    auto* group = gameObject().GetComponent<ui::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<ui::CanvasGroup>();
    group->alpha = pose.alpha;
  }
  applied_ = pose;
}

namespace easing {

float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

float OutCubic(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}

float InOutSine(float t) { return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2; }

float OutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float c4 = (2 * std::numbers::pi_v<float>) / 3;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
}

}  // namespace easing
}  // namespace engine
