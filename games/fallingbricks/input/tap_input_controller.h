#pragma once
// Touching and sliding over a row of column strips: the strips are this
// component's children in column order, so a strip's sibling index is its
// column. Pressing a strip sends the brick toward its column, sliding across
// strips keeps sending it, lifting the finger drops it.
//
// Only the strips count: a slide that leaves them for another element (a
// button, the background) sends nothing, so no other element's place among
// its siblings is ever taken for a column.

#include "engine/ui/pointer.h"
#include "games/fallingbricks/input/input_controller.h"

namespace numbricks {

class TapInputController : public InputController,
                           public engine::ui::PointerDownHandler,
                           public engine::ui::DragHandler,
                           public engine::ui::PointerUpHandler {
 public:
  void OnPointerDown(const engine::ui::PointerEventData& data) override;
  void OnBeginDrag(const engine::ui::PointerEventData&) override {}
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData&) override {}
  void OnPointerUp(const engine::ui::PointerEventData& data) override;

  std::string TypeName() const override { return "TapInputController"; }

 private:
  // The column of the strip the element belongs to; -1 when it is no strip.
  int ColumnOf(const engine::GameObject* element) const;
  void MoveTo(const engine::GameObject* element);
};

}  // namespace numbricks
