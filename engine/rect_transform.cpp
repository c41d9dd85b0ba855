/*
 * Turns anchors, pivots and offsets into local rectangles and world matrices. Sizes and matrices
 * are worked out by recursion up the parent chain, ending at the canvas for an object without a
 * parent. Nothing is cached here, so a changed ancestor shows in the next call, and each call pays
 * for the whole chain.
 */
#include "engine/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace engine {

// The result applies m first and this transform second, so a parent goes on the left:
// parent.Then(child).
Affine Affine::Then(const Affine& m) const {
  return {a * m.a + c * m.b,        b * m.a + d * m.b,        a * m.c + c * m.d,
          b * m.c + d * m.d,        a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  // A zero determinant, as from a zero scale, has no inverse; a default Affine comes back instead
  // of a division by zero.
  if (det == 0) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::Make(Vec2 t, float rotationDegrees, Vec2 s) {
  const float r = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

namespace layout {

namespace {

// Size of the rectangle a top-level object is laid out in: the canvas.
Vec2 CanvasSize(const GameObject& object) { return object.GetScene().GetRuntime().ReferenceResolution(); }

Vec2 ParentSize(const GameObject& object) {
  if (const GameObject* p = object.Parent()) return LocalRect(*p).Size();
  return CanvasSize(object);
}

}  // namespace

Rect LocalRect(const GameObject& object) {
  const RectTransform& r = object.rect;
  const Vec2 parent = ParentSize(object);
  // Parent width 400 with anchors 0 to 1 and sizeDelta -20 gives 380; with equal anchors the size
  // is sizeDelta alone.
  const Vec2 size = Vec2::Scale(parent, r.anchorMax - r.anchorMin) + r.sizeDelta;
  // The pivot is the local origin: width 380 with pivot 0.5 starts at x = -190.
  return {-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y};
}

Vec2 LocalPosition(const GameObject& object) {
  const RectTransform& r = object.rect;
  Vec2 parentMin{0, 0};
  Vec2 parentSize = CanvasSize(object);
  if (const GameObject* p = object.Parent()) {
    const Rect pr = LocalRect(*p);
    parentMin = pr.Min();
    parentSize = pr.Size();
  }
  // Anchors 0.25 to 0.75 with pivot 0.5 give 0.5; in a parent 400 wide starting at -200 that is x
  // = 0, before anchoredPosition is added.
  const Vec2 anchorAtPivot = r.anchorMin + Vec2::Scale(r.anchorMax - r.anchorMin, r.pivot);
  return parentMin + Vec2::Scale(parentSize, anchorAtPivot) + r.anchoredPosition;
}

Affine LocalToWorld(const GameObject& object) {
  const Affine own = Affine::Make(LocalPosition(object), object.rect.rotation, object.rect.localScale);
  if (const GameObject* p = object.Parent()) return LocalToWorld(*p).Then(own);
  return own;
}

std::array<Vec2, 4> WorldCorners(const GameObject& object) {
  const Rect r = LocalRect(object);
  const Affine m = LocalToWorld(object);
  // Corner order is bottom left, top left, top right, bottom right, in local axes with y up.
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
  // Subtracting two mapped points cancels the parent's translation and leaves the move in the
  // parent's axes, which is what anchoredPosition adds to.
  const Vec2 delta = inverse.Apply(world) - inverse.Apply(current);
  object.rect.anchoredPosition += delta;
}

Rect WorldBounds(const GameObject& object) {
  const auto corners = WorldCorners(object);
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
