#include "app/activity.h"

#include "engine/ad_service.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace numbricks::app {

namespace {

// An animator still changes the pose while its clip runs, loops, leads on to
// another state or has a trigger waiting for the next transition.
bool IsAnimating(const engine::Animator& animator, bool scaledTimeStands) {
  if (!animator.IsActiveAndEnabled() || !animator.controller) return false;
  if (scaledTimeStands && !animator.unscaledTime) return false;
  for (const auto& [trigger, target] : animator.controller->triggers)
    if (animator.IsTriggerPending(trigger)) return true;
  for (const engine::AnimatorState& state : animator.controller->states) {
    if (state.name != animator.CurrentState()) continue;
    return state.clip.loop || animator.StateTime() < state.clip.length || !state.next.empty();
  }
  return false;
}

}  // namespace

Activity SceneActivity(engine::Runtime& runtime) {
  const bool scaledTimeStands = runtime.GetTime().TimeScale() <= 0;
  bool animating = false;
  runtime.ActiveScene().Visit([&](engine::GameObject& object) {
    if (animating) return;
    if (auto* animator = object.GetComponent<engine::Animator>()) animating = IsAnimating(*animator, scaledTimeStands);
  });
  if (animating) return Activity::Moving;
  // Ads load and count down on unscaled time, paused or not.
  if (const auto* ads = runtime.FindClassWide<engine::AdService>(); ads && ads->HasPendingWork()) return Activity::Moving;
  // The sound device is let go after a quiet second, in a frame.
  if (runtime.Audio().NeedsFrames()) return Activity::Moving;
  if (runtime.ActiveScene().HasPendingWork()) return scaledTimeStands ? Activity::Frozen : Activity::Moving;
  return Activity::Idle;
}

}  // namespace numbricks::app
