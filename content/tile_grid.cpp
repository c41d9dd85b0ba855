/*
 * Places a container's active children as a centred grid, working out every position afresh on
 * each call, so repeated runs do not drift.
 */
#include "content/tile_grid.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace numbricks::content {

void TileGrid::Arrange() {
  std::vector<engine::GameObject*> items;
  for (engine::GameObject* child : gameObject().Children())
    if (child->ActiveSelf() && !child->IsBeingDestroyed()) items.push_back(child);
  // A column count below 1 would break the divisions below.
  if (items.empty() || columns < 1) return;

  // Every cell is as large as the largest child, so the columns line up.
  engine::Vec2 cell;
  for (const auto* item : items)
    cell = {std::max(cell.x, item->rect.sizeDelta.x), std::max(cell.y, item->rect.sizeDelta.y)};
  const int count = static_cast<int>(items.size());
  // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing.y;

  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    // A short last row is centred by its own width: of those 7 items, row 2 holds min(3, 7 - 6) =
    // 1.
    const int inRow = std::min(columns, count - row * columns);
    const float width = static_cast<float>(inRow) * cell.x + static_cast<float>(inRow - 1) * spacing.x;
    const int column = i % columns;
    engine::RectTransform& r = items[static_cast<std::size_t>(i)]->rect;
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    const engine::Vec2 centre{-width / 2 + cell.x / 2 + static_cast<float>(column) * (cell.x + spacing.x),
                              height / 2 - cell.y / 2 - static_cast<float>(row) * (cell.y + spacing.y)};
    // anchoredPosition places the pivot, not the middle: a pivot.x of 0 on a child 100 wide needs
    // a shift of -50.
    const engine::Vec2 pivotShift{(r.pivot.x - 0.5f) * r.sizeDelta.x, (r.pivot.y - 0.5f) * r.sizeDelta.y};
    r.anchoredPosition = centre + pivotShift;
  }
}

}  // namespace numbricks::content
