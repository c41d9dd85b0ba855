/*
 * Turns pointer clicks on active, interactable controls into signals; a toggle stores and shows
 * its new state before listeners hear of it.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable || !IsActiveAndEnabled()) return;
  Clicked.Raise();
}

void Toggle::SetIsOn(bool on) {
  // A listener that sets the same state again ends here instead of recursing.
  if (isOn_ == on) return;
  isOn_ = on;
  ShowGraphic();
  ValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (interactable && IsActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
  if (auto* g = graphic.Get()) g->SetActive(isOn_);
}

}  // namespace engine::ui
