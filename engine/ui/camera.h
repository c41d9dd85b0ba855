#pragma once
// The camera: what the screen is cleared to behind the canvas (and in the
// letterbox bars).

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Camera : public Component {
 public:
  Rgba backgroundColor = Rgba::Hex(0x202028);

  std::string TypeName() const override { return "Camera"; }
};

}  // namespace engine::ui
