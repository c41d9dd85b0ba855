/*
 * Draws the interface's icons from geometry instead of image files. A shape here is a function
 * that tells whether a point lies inside it; the primitives make such functions, and Union and
 * Minus combine them into new ones. An icon function passes Cached a name, a pixel size and a
 * recipe, and the recipe's shape ends up in a sprite whose drawer turns it into a coverage mask.
 * Coordinates are centred on the origin with y upwards and stay within -1 to 1, whatever the pixel
 * size.
 */
#include "content/icons.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "content/coverage_mask.h"
#include "engine/runtime.h"

namespace numbricks::content {
namespace {

using engine::ui::Sprite;
using engine::ui::SpriteRef;

constexpr float kPi = std::numbers::pi_v<float>;

// The drawer keeps its own copy of the shape, so it can run after this call has returned. It draws
// at the w and h it is handed, not at the nominal size.
SpriteRef Rasterize(const std::string& name, int size, const Shape& shape) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = sprite->height = size;
  sprite->SetSizedDrawer([shape](int w, int h) { return ShapeMask(w, h, shape); });
  return sprite;
}

// The key joins name and size, as in "Pause@64", so two icons must not share a name. The lambda
// refers to locals and must run before Cached returns.
SpriteRef Cached(const std::string& name, int size, const std::function<Shape()>& make) {
  const std::string key = name + "@" + std::to_string(size);
  return CachedPicture(key, [&] { return Rasterize(key, size, make()); });
}

Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Point p) {
    for (const auto& part : parts)
      if (part(p)) return true;
    return false;
  };
}

Shape Minus(Shape shape, Shape hole) {
  return [=](Point p) { return shape(p) && !hole(p); };
}

Shape Disc(Point c, float r) {
  return [=](Point p) { return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r; };
}

// The part of a ring between two angles (radians, counter-clockwise from +x).
Shape Arc(Point c, float radius, float width, float from, float to) {
  return [=](Point p) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The width is the full thickness, while Capsule takes half of it, so callers matching the
    // line icons pass 2 * kStroke.
    if (std::abs(d - radius) > width / 2) return false;
    // atan2 gives -pi to pi, and the angle is then only raised, by whole turns, until it reaches
    // from; from must therefore not lie below -pi. For RestartIcon's arc, 0.75 to 5.78, straight
    // down is -1.57, becomes 4.71 and is inside.
    float a = std::atan2(dy, dx);
    while (a < from) a += 2 * kPi;
    return a <= to;
  };
}

// A stroke with round ends between a and b.
Shape Capsule(Point a, Point b, float radius) {
  return [=](Point p) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float len2 = vx * vx + vy * vy;
    // t is the place along the stroke nearest to p; clamping it to 0..1 makes the ends round. When
    // a equals b it stays 0, which avoids dividing by zero and leaves a disc.
    float t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return dx * dx + dy * dy <= radius * radius;
  };
}

Shape RoundedBox(Point min, Point max, float radius) {
  return [=](Point p) {
    // Clamps p into the box shrunk by radius, so only corner points are cut by the distance test.
    // The radius must not exceed half the shorter side.
    const float cx = p.x < min.x + radius ? min.x + radius : (p.x > max.x - radius ? max.x - radius : p.x);
    const float cy = p.y < min.y + radius ? min.y + radius : (p.y > max.y - radius ? max.y - radius : p.y);
    if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
    return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy) <= radius * radius;
  };
}

// Convex or not: the even-odd rule.
Shape Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i], b = corners[j];
      // An edge counts when exactly one end is above p, so a corner level with p is not counted
      // twice and the division never meets a level edge.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

constexpr float kStroke = 0.13f;  // half width of the line icons

// A direction of 1 points right and -1 mirrors the figure to point left.
Shape Chevron(float direction) {
  const Point tip{0.3f * direction, 0};
  return Union({Capsule({-0.2f * direction, 0.55f}, tip, kStroke), Capsule({-0.2f * direction, -0.55f}, tip, kStroke)});
}

Shape Speaker() {
  return Union({RoundedBox({-0.8f, -0.28f}, {-0.4f, 0.28f}, 0.06f),
                Polygon({{-0.5f, -0.28f}, {-0.05f, -0.7f}, {-0.05f, 0.7f}, {-0.5f, 0.28f}})});
}

}  // namespace

SpriteRef ArrowLeftIcon(int size) {
  return Cached("ArrowLeft", size, [] { return Chevron(-1); });
}

SpriteRef ArrowRightIcon(int size) {
  return Cached("ArrowRight", size, [] { return Chevron(1); });
}

SpriteRef RestartIcon(int size) {
  return Cached("Restart", size, [] {
    // A circle open at the upper right, its end turned into an arrow head.
    const float r = 0.58f;
    // The arc starts 0.12 of a turn (43 degrees) above +x and covers 0.8 of a turn, leaving a 72
    // degree gap. The head sits at its start and points down into that gap.
    const float end = 2 * kPi * 0.12f;
    const Point head{r * std::cos(end), r * std::sin(end)};
    return Union({Arc({0, 0}, r, 2 * kStroke, end, end + 2 * kPi * 0.8f),
                  Polygon({{head.x - 0.32f, head.y + 0.02f}, {head.x + 0.32f, head.y + 0.02f}, {head.x, head.y - 0.34f}})});
  });
}

SpriteRef PauseIcon(int size) {
  return Cached("Pause", size, [] {
    return Union({RoundedBox({-0.5f, -0.62f}, {-0.14f, 0.62f}, 0.1f), RoundedBox({0.14f, -0.62f}, {0.5f, 0.62f}, 0.1f)});
  });
}

SpriteRef PlayIcon(int size) {
  return Cached("Play", size, [] { return Polygon({{-0.42f, -0.66f}, {0.66f, 0}, {-0.42f, 0.66f}}); });
}

SpriteRef SoundOnIcon(int size) {
  return Cached("SoundOn", size, [] {
    return Union({Speaker(), Arc({-0.05f, 0}, 0.38f, 0.14f, -kPi / 4, kPi / 4),
                  Arc({-0.05f, 0}, 0.7f, 0.14f, -kPi / 4, kPi / 4)});
  });
}

SpriteRef SoundOffIcon(int size) {
  return Cached("SoundOff", size, [] {
    return Union({Speaker(), Capsule({0.25f, -0.3f}, {0.8f, 0.3f}, 0.09f), Capsule({0.25f, 0.3f}, {0.8f, -0.3f}, 0.09f)});
  });
}

SpriteRef PaletteIcon(int size) {
  return Cached("Palette", size, [] {
    // A painter's palette: a disc with a thumb hole and four wells of paint.
    Shape board = Minus(Disc({0, 0}, 0.8f), Disc({0.42f, -0.38f}, 0.17f));
    for (Point well : {Point{-0.4f, 0.12f}, Point{-0.14f, 0.45f}, Point{0.28f, 0.42f}, Point{-0.3f, -0.32f}})
      board = Minus(board, Disc(well, 0.13f));
    return board;
  });
}

SpriteRef PowerIcon(int size) {
  return Cached("Power", size, [] {
    // The ring leaves 0.6 radians open on either side of straight up, where the upright stroke
    // passes through.
    return Union({Arc({0, -0.05f}, 0.58f, 2 * kStroke, kPi / 2 + 0.6f, kPi / 2 + 2 * kPi - 0.6f),
                  Capsule({0, 0.05f}, {0, 0.72f}, kStroke)});
  });
}

SpriteRef CloseIcon(int size) {
  return Cached("Close", size, [] {
    return Union({Capsule({-0.5f, -0.5f}, {0.5f, 0.5f}, kStroke), Capsule({-0.5f, 0.5f}, {0.5f, -0.5f}, kStroke)});
  });
}

SpriteRef CheckIcon(int size) {
  return Cached("Check", size, [] {
    return Union({Capsule({-0.55f, 0.02f}, {-0.15f, -0.4f}, kStroke), Capsule({-0.15f, -0.4f}, {0.6f, 0.45f}, kStroke)});
  });
}

SpriteRef CoinIcon(int size) {
  return Cached("Coin", size, [] {
    // A rim and a face with a vertical notch, readable at small sizes.
    Shape rim = Minus(Disc({0, 0}, 0.9f), Disc({0, 0}, 0.72f));
    // The face ends at 0.6 and the rim begins at 0.72, so a clear ring separates them.
    Shape face = Minus(Disc({0, 0}, 0.6f), RoundedBox({-0.09f, -0.36f}, {0.09f, 0.36f}, 0.08f));
    return Union({rim, face});
  });
}

SpriteRef AdsIcon(int size) {
  return Cached("Ads", size, [] {
    return Minus(RoundedBox({-0.85f, -0.6f}, {0.85f, 0.6f}, 0.18f), Polygon({{-0.25f, -0.34f}, {0.4f, 0}, {-0.25f, 0.34f}}));
  });
}

SpriteRef CrownIcon(int size) {
  return Cached("Crown", size, [] {
    // Each disc is centred 0.07 above its point with radius 0.12, so it overlaps the crown and
    // leaves no seam.
    return Union({Polygon({{-0.8f, -0.5f}, {-0.8f, 0.35f}, {-0.4f, 0.0f}, {0, 0.55f}, {0.4f, 0.0f}, {0.8f, 0.35f},
                           {0.8f, -0.5f}}),
                  Disc({-0.8f, 0.42f}, 0.12f), Disc({0, 0.62f}, 0.12f), Disc({0.8f, 0.42f}, 0.12f)});
  });
}

SpriteRef SpinnerIcon(int size) {
  return Cached("Spinner", size, [] {
    // Three quarters of a ring with round ends: turned, it reads as "busy".
    const float r = 0.62f;
    // The open quarter is the upper right. Arc cuts its ends square, so discs of half its
    // thickness round them off.
    const float from = kPi / 2, to = kPi / 2 + 1.5f * kPi;
    return Union({Arc({0, 0}, r, 2 * kStroke, from, to), Disc({r * std::cos(from), r * std::sin(from)}, kStroke),
                  Disc({r * std::cos(to), r * std::sin(to)}, kStroke)});
  });
}

}  // namespace numbricks::content
