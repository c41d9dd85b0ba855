#include "content/board_window.h"

#include <array>

namespace numbricks::content {
namespace {

constexpr engine::Vec2 kCanvas{1080, 1920};

}  // namespace

void BoardWindow::OnCreate() {
  GameSelector* carousel = selector.Get();
  if (!carousel) return;
  // The carousel may have built its first game before this view existed.
  if (const GamePreset* shown = carousel->CurrentPreset()) Place(shown->layout);
  gameChanged_ = carousel->GameChanged.Subscribe(*this, [this](const GamePreset& game) { Place(game.layout); });
}

void BoardWindow::Place(const GameLayout& layout) {
  engine::Rect w = layout.PoseRect(layout.small);
  w = {w.x - kMargin, w.y - kMargin, w.width + 2 * kMargin, w.height + 2 * kMargin};
  const std::array<engine::Rect, 4> areas = {{
      {0, 0, kCanvas.x, w.y},
      {0, w.y + w.height, kCanvas.x, kCanvas.y - w.y - w.height},
      {0, w.y, w.x, w.height},
      {w.x + w.width, w.y, kCanvas.x - w.x - w.width, w.height},
  }};
  for (std::size_t i = 0; i < shades.size() && i < areas.size(); ++i) {
    engine::GameObject* shade = shades[i].Get();
    if (!shade) continue;
    shade->rect.SetAnchors({0, 0});
    shade->rect.anchoredPosition = areas[i].Center();
    shade->rect.sizeDelta = areas[i].Size();
  }
}

}  // namespace numbricks::content
