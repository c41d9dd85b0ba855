/*
 * Measures the active children along the axis, then places them one after another, overwriting
 * their anchors and positions.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"

namespace engine::ui {

void LayoutGroup::Arrange() {
  std::vector<GameObject*> items;
  for (GameObject* child : gameObject().Children())
    if (child->ActiveSelf() && !child->IsBeingDestroyed()) items.push_back(child);
  const bool horizontal = axis == Axis::Horizontal;
  float total = 0;
  for (GameObject* item : items) total += horizontal ? item->rect.sizeDelta.x : item->rect.sizeDelta.y;
  if (!items.empty()) total += spacing * static_cast<float>(items.size() - 1);
  // Rows run left to right, columns top to bottom, centred in the container.
  float cursor = -total / 2;
  // Widths 100 and 60 with spacing 16 make 176, so the cursor starts at -88 and the centres fall
  // at -38 and 58.
  for (GameObject* item : items) {
    RectTransform& r = item->rect;
    const float extent = horizontal ? r.sizeDelta.x : r.sizeDelta.y;
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    const float centre = cursor + extent / 2;
    // The position is the pivot's, not the centre's: at pivot x 0, a width of 100 shifts it by
    // -50.
    const Vec2 pivotShift{(r.pivot.x - 0.5f) * r.sizeDelta.x, (r.pivot.y - 0.5f) * r.sizeDelta.y};
    r.anchoredPosition = (horizontal ? Vec2{centre, 0} : Vec2{0, -centre}) + pivotShift;
    cursor += extent + spacing;
  }
}

}  // namespace engine::ui
