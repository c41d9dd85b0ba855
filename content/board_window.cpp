#include "content/board_window.h"

#include <array>

#include "engine/core/runtime.h"

namespace numbricks::content {

void BoardWindow::OnCreate() {
  GameSelector* carousel = selector.Get();
  if (!carousel) return;
  // The carousel may have built its first game before this view existed.
  Place();
  carousel->GameChanged.Subscribe(*this, [this](const GamePreset&) { Place(); });
  carousel->StageChanged.Subscribe(*this, [this] { Place(); });
}

void BoardWindow::Place() {
  const GameSelector* carousel = selector.Get();
  const GamePreset* shown = carousel ? carousel->CurrentPreset() : nullptr;
  if (!shown) return;
  const engine::Vec2 canvas = runtime().ReferenceResolution();
  const GameLayout& layout = shown->layout;
  engine::Rect w = carousel->Stage().Apply(layout.PoseRect(layout.small));
  w = {w.x - kMargin, w.y - kMargin, w.width + 2 * kMargin, w.height + 2 * kMargin};
  const std::array<engine::Rect, 4> areas = {{
      {0, 0, canvas.x, w.y},
      {0, w.y + w.height, canvas.x, canvas.y - w.y - w.height},
      {0, w.y, w.x, w.height},
      {w.x + w.width, w.y, canvas.x - w.x - w.width, w.height},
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
