#pragma once
// A clickable board cell: an image that reports clicks.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace numbricks {

class Brick : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  // Raised with the brick itself on every click.
  engine::Signal<Brick, Brick&> PointerClick;
  // The brick's background image; themes tint it.
  engine::Ref<engine::ui::Image> sprite;

  void OnPointerClick(const engine::ui::PointerEventData&) override { PointerClick.Raise(*this); }

  std::string TypeName() const override { return "Brick"; }
};

}  // namespace numbricks
