#pragma once
// Drags and swipes on a touch area. Dragging sideways steps the brick one
// column for every moveThreshold pixels; a release that did not step is a
// swipe left or right when it ends more than swipeThreshold pixels from the
// press, and a tap (the drop) otherwise. Vertical movement never counts.
//
// Distances are screen pixels, measured through the runtime's screen, so a
// swipe feels the same in a small window and in full screen.

#include "engine/core/math.h"
#include "engine/ui/pointer.h"
#include "games/fallingbricks/input/input_controller.h"

namespace numbricks {

class PointerInputController : public InputController,
                               public engine::ui::PointerDownHandler,
                               public engine::ui::DragHandler,
                               public engine::ui::PointerClickHandler {
 public:
  // Set in the scene; screen pixels.
  float swipeThreshold = 20;
  float moveThreshold = 80;

  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnBeginDrag(const engine::ui::PointerEventData&) override {}
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData&) override {}
  void OnPointerClick(const engine::ui::PointerEventData& data) override;
  // A swipe is a drag that ends over the area; its release still counts.
  bool ClicksAfterDrag() const override { return true; }

  std::string TypeName() const override { return "PointerInputController"; }

 private:
  float ScreenX(engine::Vec2 canvas);

  // Per press: where the last step was taken (screen pixels) and whether
  // dragging took one.
  float lastMoveCallback_ = 0;
  bool isMoved_ = false;
};

}  // namespace numbricks
