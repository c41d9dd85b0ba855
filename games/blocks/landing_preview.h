#pragma once
// What the board shows while a figure is held over it: the cells where the
// figure would land, shaded in its colour, and every cell of the lines that
// landing would clear, lit up. It lives on the board, stretched over it, and
// draws over the board's bricks; the held figure itself draws over it, and
// stands out against the lit lines in its own colour.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace numbricks {

class LandingPreview : public engine::Component {
 public:
  // Set by the template.
  engine::ui::SpriteRef cellSprite;  // drawn sliced, at cellSize
  engine::Vec2 cellSize{80, 80};
  float landingAlpha = 0.45f;
  engine::Rgba clearingColor{1, 1, 1, 0.55f};

  // Positions are anchored positions on the board (anchors at its lower-left
  // corner), as the board's bricks have them.
  // colour: the figure's.
  void Show(const std::vector<engine::Vec2>& landing, const std::vector<engine::Vec2>& clearing, engine::Rgba colour);
  void Hide();

  // What is shown now; both empty while hidden.
  const std::vector<engine::Vec2>& Landing() const { return landing_; }
  const std::vector<engine::Vec2>& Clearing() const { return clearing_; }

  std::string TypeName() const override { return "LandingPreview"; }

 private:
  // The pool's image number index, made when first needed.
  engine::ui::Image& Mark(std::size_t index);

  std::vector<engine::Ref<engine::ui::Image>> marks_;
  std::vector<engine::Vec2> landing_;
  std::vector<engine::Vec2> clearing_;
};

}  // namespace numbricks
