/*
 * Builds shapes as functions from a point to a signed distance, combines them, and wraps the
 * result in a sprite. Builders work out fixed values once and capture them by value, so a shape
 * outlives the call that made it. Combiners call their parts for each point and take a minimum or
 * maximum. Nothing is evaluated until the sprite's drawer runs ShapeMask, which asks for one
 * distance per pixel.
 */
#include "art/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "art/coverage_mask.h"

namespace numbricks::art {

namespace {

// Projects p onto the line and clamps to the segment, so past an end the distance is to that end.
// A segment of no length counts as the point a, which avoids dividing by zero.
float SegmentDistance(Point p, Point a, Point b) {
  const float vx = b.x - a.x, vy = b.y - a.y;
  const float len2 = vx * vx + vy * vy;
  const float t = std::clamp(len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0f, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * vx), p.y - (a.y + t * vy));
}

}  // namespace

Shape Disc(Point centre, float radius) {
  return [=](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; };
}

Shape Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    bool inside = false;
    float nearest = std::numeric_limits<float>::max();
    // Starting j at the last corner includes the closing edge.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i], b = corners[j];
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      // Counts edges crossed to the right of p. The strict comparison on both ends gives a shared
      // corner to one edge only and skips level edges, whose division would be by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Point p) {
    float nearest = std::numeric_limits<float>::max();
    for (const Shape& part : parts) nearest = std::min(nearest, part(p));
    return nearest;
  };
}

Shape Minus(Shape outer, Shape hole) {
  // With outer -0.3 and hole -0.1 the result is 0.1: inside the hole is outside the shape.
  return [outer = std::move(outer), hole = std::move(hole)](Point p) { return std::max(outer(p), -hole(p)); };
}

Shape Arc(Point centre, float radius, float width, float from, float to) {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float half = width / 2;
  // The flat ends: radial strokes across the ring at both end angles.
  const auto end = [&](float angle, float r) {
    return Point{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
  };
  const Point fromIn = end(from, radius - half), fromOut = end(from, radius + half);
  const Point toIn = end(to, radius - half), toOut = end(to, radius + half);
  return [=](Point p) {
    const float ring = std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - half;
    const float ends = std::min(SegmentDistance(p, fromIn, fromOut), SegmentDistance(p, toIn, toOut));
    // atan2 gives -pi..pi and angles are only raised from there, so from must not lie below -pi.
    float a = std::atan2(p.y - centre.y, p.x - centre.x);
    while (a < from) a += 2 * kPi;
    // Within the arc's angles the ring's edge or an end is nearer; past
    // them, an end is.
    return a <= to ? std::max(ring, -ends) : ends;
  };
}

Shape Capsule(Point a, Point b, float radius) {
  return [=](Point p) { return SegmentDistance(p, a, b) - radius; };
}

Shape RoundedBox(Point min, Point max, float radius) {
  const Point centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
  const float halfWidth = (max.x - min.x) / 2, halfHeight = (max.y - min.y) / 2;
  // A radius past half the box rounds it into a capsule, no further.
  const float r = std::clamp(radius, 0.0f, std::min(halfWidth, halfHeight));
  return [=](Point p) {
    // Folds p into one quadrant and measures from the box shrunk by r. With half sizes 1 and 0.5,
    // r = 0.2 and p = (1.2, 0.1), qx is 0.4 and the distance 0.2.
    const float qx = std::abs(p.x - centre.x) - (halfWidth - r), qy = std::abs(p.y - centre.y) - (halfHeight - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  };
}

Shape Inset(Shape shape, float width) {
  // With width 0.17, a depth of -0.1 becomes 0.07, outside.
  return [shape = std::move(shape), width](Point p) { return shape(p) + width; };
}

engine::ui::SpriteRef ShapeSprite(const std::string& name, int size, int border, Shape shape) {
  auto sprite = std::make_shared<engine::ui::Sprite>();
  sprite->name = name;
  sprite->width = sprite->height = size;
  sprite->border = border;
  sprite->SetSizedDrawer([shape = std::move(shape)](int w, int h) { return ShapeMask(w, h, shape); });
  return sprite;
}

}  // namespace numbricks::art
