#pragma once
// Shapes for the pictures our own code draws, as signed distances in a
// picture's own frame (-1..1 on both axes, y up; negative inside), combined
// into icons and number pictures, then drawn as coverage masks. A distance
// tells each pixel how much of it the shape covers at one evaluation; an
// inside test would have to be sampled many times over at every edge.

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace numbricks::art {

struct Point {
  float x;
  float y;
};
using Shape = std::function<float(Point)>;

Shape Disc(Point centre, float radius);
// Convex or not (stars too): the even-odd rule.
Shape Polygon(std::vector<Point> corners);
Shape Union(std::vector<Shape> parts);
Shape Minus(Shape outer, Shape hole);
// The part of a ring between two angles (radians, counter-clockwise from +x).
Shape Arc(Point centre, float radius, float width, float from, float to);
// A stroke with round ends between a and b.
Shape Capsule(Point a, Point b, float radius);
Shape RoundedBox(Point min, Point max, float radius);
// The points at least width inside shape: shape minus its inset is its
// outline, a stroke of that width, for any outline, convex or not.
Shape Inset(Shape shape, float width);

// A size × size sprite of shape, drawn on first use and at any size an image
// shows it at.
engine::ui::SpriteRef ShapeSprite(const std::string& name, int size, int border, Shape shape);

}  // namespace numbricks::art
