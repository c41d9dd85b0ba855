#pragma once
// The display rectangle every scene object carries: anchors and pivot as
// fractions of the parent's rectangle, an anchored position and size delta in
// canvas units, scale and rotation. Positions are measured with y up.

#include <array>

#include "engine/core/math.h"

namespace engine {

// A 2-D affine transform: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine Then(const Affine& inner) const;  // this ∘ inner
  Affine Inverse() const;
  static Affine Make(Vec2 translation, float rotationDegrees, Vec2 scale);
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The common part; empty (zero size, at a's corner) when they do not meet.
  static Rect Intersection(const Rect& a, const Rect& b);
};

class GameObject;

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 localScale{1, 1};
  float rotation = 0;  // degrees, counter-clockwise

  // Fills the parent: anchors 0..1, no size delta.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
  }
  void SetAnchors(Vec2 both) { anchorMin = anchorMax = both; }
};

// Geometry of an object inside its parent: the rectangle in its own space and
// its transforms. World space is canvas units, origin bottom left.
namespace layout {

// The object's rectangle in its own space (origin at its pivot).
Rect LocalRect(const GameObject& object);
// Position of the pivot in the parent's space (origin at the parent's pivot).
Vec2 LocalPosition(const GameObject& object);
// Own space to world (canvas) space.
Affine LocalToWorld(const GameObject& object);
// The four corners in world space: bottom left, top left, top right, bottom right.
std::array<Vec2, 4> WorldCorners(const GameObject& object);
// A world point in the object's own space (origin at its pivot).
Vec2 WorldToLocal(const GameObject& object, Vec2 world);
// The world position of the pivot, and setting it by moving the anchored position.
Vec2 WorldPosition(const GameObject& object);
void SetWorldPosition(GameObject& object, Vec2 world);
// Axis-aligned bounds of the world corners.
Rect WorldBounds(const GameObject& object);

// Geometry worked out from the top down, for walks that reach a parent
// before its children: the same figures as LocalRect and LocalToWorld,
// without going back up to the canvas for every object.
struct Placement {
  Rect rect;        // LocalRect
  Affine toWorld;   // LocalToWorld
};
Placement PlaceTopLevel(const GameObject& object);
Placement PlaceChild(const Placement& parent, const GameObject& child);
// An object's placement worked out from the canvas down, the start of a
// walk over its subtree.
Placement Place(const GameObject& object);
// WorldCorners and WorldBounds of a placed object.
std::array<Vec2, 4> WorldCorners(const Placement& placed);
Rect WorldBounds(const Placement& placed);

}  // namespace layout
}  // namespace engine
