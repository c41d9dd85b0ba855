/*
 * Works out where the games' board and the HUD column stand, using the portrait canvas's width as
 * the column's width.
 */
#include "content/screen_arrangement.h"

#include <algorithm>

#include "engine/ui/screen_style.h"

namespace numbricks::content {

namespace {

constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;
constexpr engine::Vec2 kPortraitCanvas = kStyle.canvas.portrait;

}  // namespace

BoardStage ArrangeBoard(engine::Vec2 canvas) {
  if (canvas.x <= kPortraitCanvas.x) return {};
  const engine::Rect column{0, 0, canvas.x - kPortraitCanvas.x, canvas.y};
  constexpr engine::Rect band = kStyle.PlayBand();
  const float margin = kStyle.bands.columnMargin;
  // The tighter direction decides: if the width allows 1.5 and the height 1.2, the band is scaled
  // by 1.2.
  const float scale = std::min((column.width - 2 * margin) / band.width, (column.height - 2 * margin) / band.height);
  BoardStage stage;
  stage.scale = std::max(scale, 0.0f);
  // Puts the scaled band's centre on the column's centre.
  stage.offset = column.Center() - band.Center() * stage.scale;
  stage.size = kPortraitCanvas;
  return stage;
}

Placement InHudColumn(const Placement& portrait) {
  const engine::Vec2 corner = engine::Vec2::Scale(portrait.anchor, kPortraitCanvas);
  return {corner + portrait.centre - engine::Vec2{kPortraitCanvas.x, 0}, portrait.size, {1, 0}};
}

}  // namespace numbricks::content
