#include "hud/sfx_button.h"

#include "engine/core/runtime.h"
#include "progress/user_progress.h"

namespace numbricks {

bool SfxButton::IsOn() { return UserProgress::Current().GetSetting(kKey, 1) == 1; }

void SfxButton::SetIsOn(bool on) { UserProgress::Current().SetSetting(kKey, on ? 1 : 0); }

void SfxButton::ChangeState() {
  SetIsOn(!IsOn());
  UpdateState();
}

void SfxButton::UpdateState() {
  const State& state = IsOn() ? sfxOn : sfxOff;
  runtime().Audio().TransitionTo(state.snapshot, 0);
  if (auto* image = icon.Get()) image->sprite = state.sprite;
}

}  // namespace numbricks
