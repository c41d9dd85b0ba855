#include "engine/ui/draw_order.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine::ui {

namespace {

// A canvas group on the object fades it and its children and may stop hits.
void ApplyGroup(const GameObject& object, float& alpha, bool& hits) {
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    alpha *= group->alpha;
    hits = hits && group->blocksRaycasts;
  }
}

// The area a subtree may draw in and take hits in, as rect masks leave it.
struct Clip {
  bool active = false;
  Rect area;

  // A mask on the object narrows the clip to its rectangle's bounds.
  Clip Narrowed(const GameObject& object, const Rect& bounds) const {
    auto* mask = object.GetComponent<RectMask>();
    if (!mask || !mask->Enabled()) return *this;
    return {true, active ? Rect::Intersection(area, bounds) : bounds};
  }
  bool Allows(Vec2 point) const { return !active || (area.width > 0 && area.height > 0 && area.Contains(point)); }
};

void Walk(GameObject& object, float alpha, bool hits, Clip clip, std::vector<DrawItem>& out) {
  if (!object.ActiveSelf()) return;
  ApplyGroup(object, alpha, hits);
  if (object.GetComponent<RectMask>()) clip = clip.Narrowed(object, layout::WorldBounds(object));
  out.push_back({&object, alpha, hits, clip.active, clip.area});
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), alpha, hits, clip, out);
}

int SortingOrder(const GameObject& root) {
  auto* canvas = root.GetComponent<Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

std::vector<GameObject*> SortedRoots(const Scene& scene) {
  auto roots = scene.Roots();
  const auto byOrder = [](const GameObject* a, const GameObject* b) { return SortingOrder(*a) < SortingOrder(*b); };
  // Usually the roots are in order already; a stable sort would take a buffer for nothing.
  if (!std::is_sorted(roots.begin(), roots.end(), byOrder)) std::stable_sort(roots.begin(), roots.end(), byOrder);
  return roots;
}

// The graphic that may take a hit on the object wherever the point is;
// none when the object takes no hits.
const Graphic* HitGraphic(const GameObject& object) {
  if (object.IsBeingDestroyed()) return nullptr;
  auto* graphic = object.GetComponent<Graphic>();
  return graphic && graphic->raycastTarget && graphic->Enabled() ? graphic : nullptr;
}

// Where the point falls in the placed object's rectangle, when it does.
std::optional<Vec2> InRect(const layout::Placement& placed, Vec2 point) {
  const Vec2 local = placed.toWorld.Inverse().Apply(point);
  if (!placed.rect.Contains(local)) return std::nullopt;
  return local;
}

// Whether the graphic's picture covers a point inside its rectangle: an
// image with an alpha threshold takes only hits on what it draws.
bool Covers(const Graphic& graphic, const layout::Placement& placed, Vec2 local) {
  const auto* image = dynamic_cast<const Image*>(&graphic);
  if (!image || image->alphaHitTestMinimumThreshold <= 0) return true;
  const Rect& r = placed.rect;
  if (r.width <= 0 || r.height <= 0) return false;
  return image->CoversForHit({(local.x - r.x) / r.width, (local.y - r.y) / r.height});
}

bool AcceptsHit(const GameObject& object, const layout::Placement& placed, Vec2 point) {
  const Graphic* graphic = HitGraphic(object);
  if (!graphic) return false;
  const std::optional<Vec2> local = InRect(placed, point);
  return local && Covers(*graphic, placed, *local);
}

bool IsAncestorOf(const GameObject& object, const GameObject* descendant) {
  for (const GameObject* o = descendant; o; o = o->Parent())
    if (o == &object) return true;
  return false;
}

// What one hit test looks for: the point, and which part of the tree may
// take the hit (none: everything).
struct HitQuery {
  Vec2 point;
  const GameObject* within;
};

// HitIn for an object without children: the same tests, the cheapest and
// most telling first. Most of a scene's objects are leaves, labels that take
// no hits or cells away from the point, turned down before they are placed
// or their groups and masks looked up.
GameObject* HitLeaf(GameObject& leaf, const layout::Placement& parent, bool hits, const Clip& clip,
                    const HitQuery& query, bool inside) {
  if (!inside && &leaf != query.within) return nullptr;
  const Graphic* graphic = HitGraphic(leaf);
  if (!graphic) return nullptr;
  const layout::Placement placed = layout::PlaceChild(parent, leaf);
  const std::optional<Vec2> local = InRect(placed, query.point);
  if (!local) return nullptr;
  float alpha = 1;
  ApplyGroup(leaf, alpha, hits);
  if (!hits) return nullptr;
  if (leaf.GetComponent<RectMask>() && !clip.Narrowed(leaf, layout::WorldBounds(placed)).Allows(query.point))
    return nullptr;
  return Covers(*graphic, placed, *local) ? &leaf : nullptr;
}

// The draw order backwards without building it: later children first, each
// before its parent. Geometry comes down from the parent instead of being
// worked out again from the canvas for every object. The query and the clip
// go down by reference: a hit test visits most of the scene, and copying
// them into every call was a good part of its cost.
GameObject* HitIn(GameObject& object, const layout::Placement& placed, bool hits, const Clip& outerClip,
                  const HitQuery& query, bool inside) {
  if (!inside) {
    if (!IsAncestorOf(object, query.within)) return nullptr;
    inside = &object == query.within;
  }
  float alpha = 1;
  ApplyGroup(object, alpha, hits);
  if (!hits) return nullptr;  // a group that stops hits stops them for everything below it
  const Clip* clip = &outerClip;
  Clip narrowed;
  if (object.GetComponent<RectMask>()) {
    narrowed = outerClip.Narrowed(object, layout::WorldBounds(placed));
    if (!narrowed.Allows(query.point)) return nullptr;  // and so for everything below it
    clip = &narrowed;
  }
  for (std::size_t i = object.ChildCount(); i-- > 0;) {
    GameObject& child = object.Child(i);
    if (!child.ActiveSelf()) continue;
    GameObject* found = child.ChildCount() == 0 ? HitLeaf(child, placed, hits, *clip, query, inside)
                                                : HitIn(child, layout::PlaceChild(placed, child), hits, *clip, query, inside);
    if (found) return found;
  }
  return inside && AcceptsHit(object, placed, query.point) ? &object : nullptr;
}

}  // namespace

std::vector<DrawItem> DrawOrder(const Scene& scene) {
  std::vector<DrawItem> items;
  for (GameObject* root : SortedRoots(scene)) Walk(*root, 1.0f, true, {}, items);
  return items;
}

GameObject* HitTest(const Scene& scene, Vec2 canvasPoint, const GameObject* within) {
  const auto roots = SortedRoots(scene);
  const HitQuery query{canvasPoint, within};
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (!(*it)->ActiveSelf()) continue;
    if (GameObject* found = HitIn(**it, layout::PlaceTopLevel(**it), true, {}, query, within == nullptr)) return found;
  }
  return nullptr;
}

}  // namespace engine::ui
