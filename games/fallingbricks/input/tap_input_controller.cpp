#include "games/fallingbricks/input/tap_input_controller.h"

#include "engine/core/game_object.h"

namespace numbricks {

int TapInputController::ColumnOf(const engine::GameObject* element) const {
  for (const engine::GameObject* o = element; o; o = o->Parent())
    if (o->Parent() == &gameObject()) return o->SiblingIndex();
  return -1;
}

void TapInputController::MoveTo(const engine::GameObject* element) {
  if (const int column = ColumnOf(element); column >= 0) OnMove(column);
}

void TapInputController::OnPointerDown(const engine::ui::PointerEventData& data) {
  OnPress();
  MoveTo(data.pressTarget.Get());
}

// Every notification sends the column again, also when it has not changed.
void TapInputController::OnDrag(const engine::ui::PointerEventData& data) { MoveTo(data.currentTarget.Get()); }

void TapInputController::OnPointerUp(const engine::ui::PointerEventData& data) {
  // A press cut off by a view that took the input is no drop.
  if (!data.cancelled) OnRelease();
}

}  // namespace numbricks
