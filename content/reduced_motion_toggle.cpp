/*
 * Loads the setting on enable and saves changes through a subscription made in Start.
 */
#include "content/reduced_motion_toggle.h"

#include "progress/reduced_motion.h"

namespace numbricks::content {

void ReducedMotionToggle::OnEnable() {
  // Set without notifying, so that showing the setting doesn't save it again.
  if (auto* shown = toggle.Get()) shown->SetIsOnWithoutNotify(ReducedMotion::IsOn(runtime()));
}

void ReducedMotionToggle::Start() {
  if (auto* shown = toggle.Get())
    shown->ValueChanged.Subscribe(*this, [this](bool on) { ReducedMotion::SetOn(runtime(), on); });
}

}  // namespace numbricks::content
