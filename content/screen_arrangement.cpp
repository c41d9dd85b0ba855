/*
 * Fits the play band into the width left of the HUD column, and re-anchors HUD placements to the
 * right edge.
 */
#include "content/screen_arrangement.h"

#include <algorithm>

namespace numbricks::content {

BoardStage ArrangeBoard(engine::Vec2 canvas) {
  if (canvas.x <= kPortraitCanvas.x) return {};
  const engine::Rect column{0, 0, canvas.x - kPortraitCanvas.x, canvas.y};
  // The tighter side decides: a 2880 x 1920 canvas leaves 1800, so 1720 / 1080 = 1.59 wins over
  // 1840 / 1120 = 1.64.
  const float scale = std::min((column.width - 2 * kColumnMargin) / kPlayBand.width,
                               (column.height - 2 * kColumnMargin) / kPlayBand.height);
  BoardStage stage;
  stage.scale = std::max(scale, 0.0f);
  stage.offset = column.Center() - kPlayBand.Center() * stage.scale;
  stage.size = kPortraitCanvas;
  return stage;
}

Placement InHudColumn(const Placement& portrait) {
  // For a bottom-left anchor, centre (540, 65) becomes (-540, 65) from the right corner.
  const engine::Vec2 corner = engine::Vec2::Scale(portrait.anchor, kPortraitCanvas);
  return {corner + portrait.centre - engine::Vec2{kPortraitCanvas.x, 0}, portrait.size, {1, 0}};
}

}  // namespace numbricks::content
