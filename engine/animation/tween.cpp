/*
 * Runs a glide as a task on the owner component. Move and Scale both go through Start, which
 * shares one State between the task and the returned handle: Cancel sets its finished flag, and
 * the task sees that on its next step and ends.
 */
#include "engine/animation/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace engine {

struct Tween::State {
  Ref<Component> owner;
  Ref<GameObject> target;
  bool finished = false;  // arrived or cancelled
};

Tween Tween::Move(Component& owner, GameObject& target, Vec2 to, float seconds, Ease ease, Callback onDone) {
  return Start(owner, target, Property::Position, to, seconds, ease, std::move(onDone));
}

Tween Tween::Scale(Component& owner, GameObject& target, Vec2 to, float seconds, Ease ease, Callback onDone) {
  return Start(owner, target, Property::Scale, to, seconds, ease, std::move(onDone));
}

Tween Tween::Start(Component& owner, GameObject& target, Property property, Vec2 to, float seconds, Ease ease,
                   Callback onDone) {
  auto state = std::make_shared<State>(State{&owner, &target, false});
  // Looks the value up afresh on each step, so the task keeps no reference into an object that may
  // be destroyed between steps.
  auto value = [property](GameObject& object) -> Vec2& {
    return property == Property::Position ? object.rect.anchoredPosition : object.rect.localScale;
  };
  const Vec2 from = value(target);
  const Time& time = owner.runtime().GetTime();
  owner.StartTask([state, value, from, to, seconds, ease, &time, elapsed = 0.0f, onDone = std::move(onDone)]() mutable {
    GameObject* object = state->target.Get();
    if (state->finished || !object) return true;
    elapsed += time.DeltaTime();
    // With 0 seconds this is false on the first step, so the division below is never reached with
    // a zero divisor.
    if (elapsed < seconds) {
      value(*object) = Vec2::Lerp(from, to, Eased(ease, elapsed / seconds));
      return false;
    }
    value(*object) = to;
    // Set before the callback, so Running() is already false inside it.
    state->finished = true;
    // The task ends with this step whatever the callback does.
    if (Callback done = std::move(onDone)) done();
    return true;
  });
  return Tween(std::move(state));
}

bool Tween::Running() const { return state_ && !state_->finished && state_->owner && state_->target; }

void Tween::Cancel() {
  if (state_) state_->finished = true;
}

}  // namespace engine
