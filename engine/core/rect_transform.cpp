/*
 * Works out where objects lie on the canvas from their anchors, pivots, scales and rotations. A
 * rectangle's size depends on its parent's size, so Chain collects the ancestors and the geometry
 * is computed from the canvas down. RectIn and PositionIn do the anchor arithmetic for one level,
 * and PlaceTopLevel and PlaceChild join them with the transforms into a Placement. Nothing is
 * cached: each query by object walks up its ancestors again, which a walk over a subtree avoids by
 * passing Placements along.
 */
#include "engine/core/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

// The result applies m first and this transform second, so a parent's transform goes on the left
// and its child's on the right.
Affine Affine::Then(const Affine& m) const {
  return {a * m.a + c * m.b,        b * m.a + d * m.b,        a * m.c + c * m.d,
          b * m.c + d * m.d,        a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  // A scale of 0 on either axis flattens the plane and cannot be undone. The identity is returned
  // instead, so WorldToLocal then hands back the world point unchanged.
  if (det == 0) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The translation is the original one taken through the inverted matrix and negated, which makes
  // Apply undo the move as well.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Make(Vec2 t, float rotationDegrees, Vec2 s) {
  // Most objects are not turned; cos 0 and sin 0 are exact, so skipping them changes nothing.
  if (rotationDegrees == 0 && !std::signbit(rotationDegrees)) return {s.x, 0.0f * s.x, -0.0f * s.y, s.y, t.x, t.y};
  const float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  // Scale acts first, then rotation, then the move: with 90 degrees and a scale of (2, 1), the
  // point (1, 0) lands at (0, 2) from t.
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Rect Rect::Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that only share an edge count as not meeting.
  if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace layout {

namespace {

// Size of the rectangle a top-level object is laid out in: the canvas.
Vec2 CanvasSize(const GameObject& object) { return object.GetScene().GetRuntime().ReferenceResolution(); }

// An object's ancestors, the top-level one first, and the object itself last.
// Geometry is worked out from the top down in one pass rather than by asking
// each parent again for its own parent.
class Chain {
 public:
  // Stored from the object upwards, since only parent links are followed; the first 16 need no
  // allocation and deeper ancestors go to overflow_.
  explicit Chain(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
      if (count_ < kInline) inline_[count_] = o;
      else overflow_.push_back(o);
      ++count_;
    }
  }
  std::size_t Size() const { return count_; }
  // From the top: 0 is the top-level object.
  const GameObject& FromTop(std::size_t index) const {
    // In a chain of three, index 0 gives 2 steps up, the last one stored. An index must be below
    // Size(), or this subtraction wraps.
    const std::size_t up = count_ - 1 - index;  // steps up from the object
    return *(up < kInline ? inline_[up] : overflow_[up - kInline]);
  }

 private:
  static constexpr std::size_t kInline = 16;
  std::array<const GameObject*, kInline> inline_{};
  std::vector<const GameObject*> overflow_;
  std::size_t count_ = 0;
};

Rect RectIn(const RectTransform& r, Vec2 parent) {
  // The anchors take a share of the parent and sizeDelta is added to it: anchors 0..1 in a parent
  // 200 wide with a delta of -20 give a width of 180, and a middle pivot puts x at -90.
  const Vec2 size = Vec2::Scale(parent, r.anchorMax - r.anchorMin) + r.sizeDelta;
  return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

Vec2 PositionIn(const RectTransform& r, const Rect& parent) {
  // The pivot picks a point between the two anchors: anchors at 0.2 and 0.6 with a pivot of 0.5
  // give 0.4 of the parent's size, counted from its lower left corner.
  const Vec2 anchorAtPivot = r.anchorMin + Vec2::Scale(r.anchorMax - r.anchorMin, r.pivot);
  return parent.Min() + Vec2::Scale(parent.Size(), anchorAtPivot) + r.anchoredPosition;
}

// The rectangle the chain's top-level object is laid out in.
Rect CanvasRect(const GameObject& object) {
  const Vec2 canvas = CanvasSize(object);
  return {0, 0, canvas.x, canvas.y};
}

// The rectangles of the chain's object at index and of its parent (the
// canvas for a top-level object).
struct Rects {
  Rect parent;
  Rect own;
};

// Only sizes are carried from level to level; an ancestor's position, scale and rotation have no
// effect on these rectangles.
Rects RectsDown(const Chain& chain, std::size_t index) {
  Rects r{CanvasRect(chain.FromTop(0)), RectIn(chain.FromTop(0).rect, CanvasRect(chain.FromTop(0)).Size())};
  for (std::size_t i = 1; i <= index; ++i) {
    r.parent = r.own;
    r.own = RectIn(chain.FromTop(i).rect, r.parent.Size());
  }
  return r;
}

Placement PlaceDown(const Chain& chain) {
  Placement p = PlaceTopLevel(chain.FromTop(0));
  for (std::size_t i = 1; i < chain.Size(); ++i) p = PlaceChild(p, chain.FromTop(i));
  return p;
}

}  // namespace

Rect LocalRect(const GameObject& object) {
  const Chain chain(object);
  return RectsDown(chain, chain.Size() - 1).own;
}

Vec2 LocalPosition(const GameObject& object) {
  const Chain chain(object);
  return PositionIn(object.rect, RectsDown(chain, chain.Size() - 1).parent);
}

Affine LocalToWorld(const GameObject& object) { return PlaceDown(Chain(object)).toWorld; }

Placement PlaceTopLevel(const GameObject& object) {
  const RectTransform& r = object.rect;
  const Rect canvas = CanvasRect(object);
  return {RectIn(r, canvas.Size()), Affine::Make(PositionIn(r, canvas), r.rotation, r.localScale)};
}

Placement PlaceChild(const Placement& parent, const GameObject& child) {
  const RectTransform& r = child.rect;
  // The parent's rectangle has its origin at the parent's pivot, the same space parent.toWorld
  // starts from, so the two transforms can be chained directly.
  const Affine own = Affine::Make(PositionIn(r, parent.rect), r.rotation, r.localScale);
  return {RectIn(r, parent.rect.Size()), parent.toWorld.Then(own)};
}

Placement Place(const GameObject& object) { return PlaceDown(Chain(object)); }

std::array<Vec2, 4> WorldCorners(const GameObject& object) { return WorldCorners(PlaceDown(Chain(object))); }

// Corners are turned and scaled one by one, so the result need not be aligned with the axes.
std::array<Vec2, 4> WorldCorners(const Placement& placed) {
  const Rect& r = placed.rect;
  const Affine& m = placed.toWorld;
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
          m.Apply({r.x + r.width, r.y})};
}

Vec2 WorldToLocal(const GameObject& object, Vec2 world) { return LocalToWorld(object).Inverse().Apply(world); }

Vec2 WorldPosition(const GameObject& object) { return LocalToWorld(object).Apply({0, 0}); }

void SetWorldPosition(GameObject& object, Vec2 world) {
  const Vec2 current = WorldPosition(object);
  Affine parent;
  if (const GameObject* p = object.Parent()) parent = LocalToWorld(*p);
  const Affine inverse = parent.Inverse();
  // anchoredPosition is measured in the parent's space, so the move is converted before it is
  // added. Subtracting two converted points cancels the parent's translation: under a parent
  // scaled by 2, a world move of 10 adds 5. A top-level object keeps the identity, and the move is
  // added as it is.
  const Vec2 delta = inverse.Apply(world) - inverse.Apply(current);
  object.rect.anchoredPosition += delta;
}

Rect WorldBounds(const GameObject& object) { return WorldBounds(PlaceDown(Chain(object))); }

Rect WorldBounds(const Placement& placed) {
  const auto corners = WorldCorners(placed);
  // Starting from a real corner rather than 0 keeps the bounds from stretching to the origin. A
  // square of side 100 turned by 45 degrees gets bounds about 141 wide.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace layout
}  // namespace engine
