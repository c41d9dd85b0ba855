#pragma once
// Clips what its object and everything below it draws to the object's
// rectangle, and keeps the clipped-away parts from taking hits: bricks that
// enter a board from above are not drawn over the HUD, nor tapped there.
// Masks inside masks clip to the part both allow. The clip is the
// rectangle's bounds on the canvas, so a turned mask clips to the upright box
// around it. Disabled, it clips nothing.

#include "engine/core/component.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  std::string TypeName() const override { return "RectMask"; }
};

}  // namespace engine::ui
