/*
 * Connects a component to its object's scene, which makes the enable and disable calls and steps
 * the tasks. A delay is a task that counts frame time.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

RectTransform& Component::rectTransform() const { return object_->rect; }

Runtime& Component::runtime() const { return object_->GetScene().GetRuntime(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation only the flag changes; under an inactive object the callbacks are likewise
  // left out.
  if (!created_ || !object_->ActiveInHierarchy()) return;
  Scene& scene = object_->GetScene();
  if (enabled) scene.CallEnable(*this);
  else scene.CallDisable(*this);
}

void Component::Frame() {
  framesNothing_ = true;
  object_->FramedChanged();
}

void Component::StartTask(std::function<bool()> step) {
  // A step that finishes at once never reaches the scene.
  if (step()) return;
  object_->GetScene().AddTask(*this, std::move(step));
}

void Component::StartDelay(float seconds, std::function<void()> callback) {
  // Waits at least one frame, then fires in the first frame whose accumulated
  // time reaches the delay; a small tolerance absorbs float rounding of 1/60 s.
  auto elapsed = std::make_shared<double>(-1.0);
  Time* time = &runtime().GetTime();
  StartTask([elapsed, time, seconds, callback = std::move(callback)]() {
    // StartTask runs this first call immediately, so it only starts the count: the current frame's
    // time is left out, and even a zero delay waits.
    if (*elapsed < 0) {
      *elapsed = 0;
      return false;
    }
    *elapsed += time->DeltaTime();
    if (*elapsed + 1e-5 < seconds) return false;
    if (callback) callback();
    return true;
  });
}

}  // namespace engine
