#pragma once
// A container that lays out its active children in a centred row (or column)
// with fixed spacing, each child at its own size. Used for the preview row,
// page indicators and button bars.

#include "engine/core/component.h"

namespace engine::ui {

class LayoutGroup : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Axis axis = Axis::Horizontal;
  float spacing = 16;

  // Places the children now; also runs every frame.
  void Arrange();

  std::string TypeName() const override { return "LayoutGroup"; }

 protected:
  void OnCreate() override { Arrange(); }
  void Frame() override { Arrange(); }
};

}  // namespace engine::ui
