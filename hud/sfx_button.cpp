#include "hud/sfx_button.h"

#include "engine/runtime.h"

namespace numbricks {

bool SfxButton::IsOn() { return engine::Runtime::Current().Prefs().GetInt(kKey, 1) == 1; }

void SfxButton::SetIsOn(bool on) { engine::Runtime::Current().Prefs().SetInt(kKey, on ? 1 : 0); }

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
