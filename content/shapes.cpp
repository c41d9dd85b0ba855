/*
 * Describes pictures as functions that tell whether a point is covered, so they can be combined
 * and drawn at different sizes. ShapeSprite hands such a function to a sprite, whose drawer runs
 * it through ShapeMask.
 */
#include "content/shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "content/coverage_mask.h"

namespace numbricks::content {

Shape Disc(Point centre, float radius) {
  return [=](Point p) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
  };
}

// Counts edge crossings to the right of the point; an odd number means inside, so stars work as
// well as convex figures.
Shape Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i], b = corners[j];
      // The first test also skips level edges, which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Point p) {
    return std::any_of(parts.begin(), parts.end(), [p](const Shape& s) { return s(p); });
  };
}

Shape Minus(Shape outer, Shape hole) {
  return [outer = std::move(outer), hole = std::move(hole)](Point p) { return outer(p) && !hole(p); };
}

Shape Arc(Point centre, float radius, float width, float from, float to) {
  constexpr float kPi = std::numbers::pi_v<float>;
  return [=](Point p) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (std::abs(d - radius) > width / 2) return false;
    // atan2 gives -pi to pi, so angles below the start are raised by whole turns. For an arc from
    // 3 to 4, a point at -2.5 becomes about 3.78 and is covered. The start should not lie below
    // -pi, since angles are never lowered.
    float a = std::atan2(dy, dx);
    while (a < from) a += 2 * kPi;
    return a <= to;
  };
}

Shape Capsule(Point a, Point b, float radius) {
  return [=](Point p) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float len2 = vx * vx + vy * vy;
    // The nearest place on the segment, from 0 at a to 1 at b; clamping rounds the ends, and equal
    // ends give a disc.
    const float t = std::clamp(len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0f, 0.0f, 1.0f);
    const float dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return dx * dx + dy * dy <= radius * radius;
  };
}

Shape RoundedBox(Point min, Point max, float radius) {
  return [=](Point p) {
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
    // Not std::clamp: a radius past half the box would give it bounds out of order.
    const float cx = p.x < min.x + radius ? min.x + radius : (p.x > max.x - radius ? max.x - radius : p.x);
    const float cy = p.y < min.y + radius ? min.y + radius : (p.y > max.y - radius ? max.y - radius : p.y);
    // Along the straight sides the nearest centre shares a coordinate with the point, so only the
    // corners are cut.
    return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= radius * radius;
  };
}

engine::ui::SpriteRef ShapeSprite(const std::string& name, int size, int border, Shape shape) {
  auto sprite = std::make_shared<engine::ui::Sprite>();
  sprite->name = name;
  sprite->width = sprite->height = size;
  sprite->border = border;
  sprite->SetSizedDrawer([shape = std::move(shape)](int w, int h) { return ShapeMask(w, h, shape); });
  return sprite;
}

}  // namespace numbricks::content
