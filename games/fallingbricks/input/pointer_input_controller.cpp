#include "games/fallingbricks/input/pointer_input_controller.h"

#include "engine/core/runtime.h"

namespace numbricks {

float PointerInputController::ScreenX(engine::Vec2 canvas) { return runtime().Screen().ToWindow(canvas).x; }

void PointerInputController::OnPointerDown(const engine::ui::PointerEventData& data) {
  isMoved_ = false;
  lastMoveCallback_ = ScreenX(data.position);
  OnPress();
}

void PointerInputController::OnDrag(const engine::ui::PointerEventData& data) {
  const float x = ScreenX(data.position);
  const float dx = x - lastMoveCallback_;
  if (dx >= moveThreshold)
    OnRight();
  else if (dx <= -moveThreshold)
    OnLeft();
  else
    return;
  // The reference jumps to the pointer: one step per notification, the rest
  // of a long jump is not carried over.
  isMoved_ = true;
  lastMoveCallback_ = x;
}

void PointerInputController::OnPointerClick(const engine::ui::PointerEventData& data) {
  if (data.cancelled || isMoved_) return;
  const float dx = ScreenX(data.position) - ScreenX(data.pressPosition);
  if (dx > swipeThreshold)
    OnRight();
  else if (dx < -swipeThreshold)
    OnLeft();
  else
    OnRelease();
}

}  // namespace numbricks
