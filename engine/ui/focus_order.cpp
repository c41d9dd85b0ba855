/*
 * Gathers the controls that can take the focus and sorts them by where they lie on the canvas.
 * FocusOrder walks the scene, tests each Selectable with Focusable and notes its world bounds;
 * ReadingOrder then cuts that list into rows. Nothing is kept between calls, so the order follows
 * the layout as it stands.
 */
#include "engine/ui/focus_order.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

namespace {

struct Placed {
  Selectable* control;
  Rect bounds;
};

// Rows from the top: each row opens with the highest control left and
// takes those whose centres lie within its height.
std::vector<Selectable*> ReadingOrder(std::vector<Placed> placed) {
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.bounds.Center().y > b.bounds.Center().y; });
  std::vector<Selectable*> order;
  std::size_t rowStart = 0;
  while (rowStart < placed.size()) {
    // The list runs downwards, so only the lower edge needs a test: with a head at y 100 and 80
    // high, a centre at 110 joins and one at 95 opens the next row. The sort below may put another
    // control where head refers, so the row's end is found first.
    const Rect& head = placed[rowStart].bounds;
    std::size_t rowEnd = rowStart + 1;
    while (rowEnd < placed.size() && placed[rowEnd].bounds.Center().y >= head.y) ++rowEnd;
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(rowStart),
                     placed.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                     [](const Placed& a, const Placed& b) { return a.bounds.Center().x < b.bounds.Center().x; });
    for (std::size_t i = rowStart; i < rowEnd; ++i) order.push_back(placed[i].control);
    rowStart = rowEnd;
  }
  return order;
}

}  // namespace

bool Focusable(const Selectable& control, const GameObject* within) {
  if (!control.interactable || !control.IsActiveAndEnabled()) return false;
  bool inside = within == nullptr;
  // The walk goes on to the root after within is found: a group above it still counts.
  for (const GameObject* o = &control.gameObject(); o; o = o->Parent()) {
    if (o->IsBeingDestroyed()) return false;
    if (const auto* group = o->GetComponent<CanvasGroup>();
        group && group->Enabled() && (group->alpha <= 0 || !group->blocksRaycasts))
      return false;
    if (o == within) inside = true;
  }
  return inside;
}

std::vector<Selectable*> FocusOrder(const Scene& scene, const GameObject* within) {
  std::vector<Placed> placed;
  scene.Visit([&](GameObject& object) {
    for (const auto& component : object.Components())
      if (auto* control = dynamic_cast<Selectable*>(component.get()); control && Focusable(*control, within))
        placed.push_back({control, layout::WorldBounds(object)});
  });
  return ReadingOrder(std::move(placed));
}

Vec2 FocusCentre(const Selectable& control) { return layout::WorldBounds(control.gameObject()).Center(); }

}  // namespace engine::ui
