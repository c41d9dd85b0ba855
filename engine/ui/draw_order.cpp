#include "engine/ui/draw_order.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {

void Walk(GameObject& object, float alpha, bool hits, std::vector<DrawItem>& out) {
  if (!object.ActiveSelf()) return;
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    alpha *= group->alpha;
    hits = hits && group->blocksRaycasts;
  }
  out.push_back({&object, alpha, hits});
  for (GameObject* child : object.Children()) Walk(*child, alpha, hits, out);
}

int SortingOrder(const GameObject& root) {
  auto* canvas = root.GetComponent<Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

bool Inside(const GameObject& object, Vec2 point) {
  const Vec2 local = layout::WorldToLocal(object, point);
  return layout::LocalRect(object).Contains(local);
}

}  // namespace

std::vector<DrawItem> DrawOrder(const Scene& scene) {
  auto roots = scene.Roots();
  std::stable_sort(roots.begin(), roots.end(),
                   [](const GameObject* a, const GameObject* b) { return SortingOrder(*a) < SortingOrder(*b); });
  std::vector<DrawItem> items;
  for (GameObject* root : roots) Walk(*root, 1.0f, true, items);
  return items;
}

GameObject* HitTest(const Scene& scene, Vec2 canvasPoint) {
  const auto items = DrawOrder(scene);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->acceptsHits || it->object->IsBeingDestroyed()) continue;
    auto* graphic = it->object->GetComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget || !graphic->Enabled()) continue;
    if (Inside(*it->object, canvasPoint)) return it->object;
  }
  return nullptr;
}

}  // namespace engine::ui
