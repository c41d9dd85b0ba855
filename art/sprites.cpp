#include "art/sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "art/coverage_mask.h"
#include "art/shapes.h"
#include "engine/core/math.h"

namespace numbricks::art {
namespace {

using engine::ui::Sprite;
using engine::ui::SpriteRef;

// Corners of a regular figure with one corner pointing up; a star alternates
// its outer and inner radius.
std::vector<Point> Corners(int count, float outer, float inner) {
  const bool star = inner > 0;
  const int total = star ? count * 2 : count;
  std::vector<Point> corners;
  for (int i = 0; i < total; ++i) {
    const float angle = std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                                                            static_cast<float>(total);
    const float r = star && i % 2 == 1 ? inner : outer;
    corners.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return corners;
}

// Pip places of the dice faces one to six.
std::vector<Point> PipPlaces(int pips) {
  constexpr float d = 0.5f;
  switch (pips) {
    case 1: return {{0, 0}};
    case 2: return {{-d, -d}, {d, d}};
    case 3: return {{-d, -d}, {0, 0}, {d, d}};
    case 4: return {{-d, -d}, {d, d}, {-d, d}, {d, -d}};
    case 5: return {{-d, -d}, {d, d}, {-d, d}, {d, -d}, {0, 0}};
    default: return {{-d, -d}, {d, d}, {-d, d}, {d, -d}, {-d, 0}, {d, 0}};
  }
}

constexpr int kDiceFaces = 6;
constexpr float kOutline = 0.17f;  // stroke of the hollow set, in picture units

Shape DiceFace(int pips, bool hollow) {
  std::vector<Shape> parts;
  for (Point at : PipPlaces(pips)) {
    Shape pip = Disc(at, 0.2f);
    parts.push_back(hollow ? Minus(pip, Disc(at, 0.1f)) : pip);
  }
  return Union(std::move(parts));
}

// After the dice, figures whose outlines differ at a glance: a polygon with
// many sides would pass for a circle, a star with many points for a ring.
Shape Figure(int figure) {
  switch (figure) {
    case 0: return Polygon(Corners(3, 0.9f, 0));  // triangle
    case 1: return Polygon({{0, 0.95f}, {0.62f, 0}, {0, -0.95f}, {-0.62f, 0}});  // diamond
    case 2: return Polygon(Corners(5, 0.88f, 0));  // pentagon
    case 3: return Union({Capsule({-0.62f, -0.62f}, {0.62f, 0.62f}, 0.2f),
                          Capsule({-0.62f, 0.62f}, {0.62f, -0.62f}, 0.2f)});  // saltire
    case 4: return Polygon(Corners(5, 0.95f, 0.42f));  // star
    case 5: return Union({RoundedBox({-0.85f, -0.28f}, {0.85f, 0.28f}, 0.08f),
                          RoundedBox({-0.28f, -0.85f}, {0.28f, 0.85f}, 0.08f)});  // cross
    case 6: return Minus(Disc({0, 0}, 0.85f), Disc({0.38f, 0.22f}, 0.66f));  // crescent
    case 7: return Union({Disc({-0.4f, 0.28f}, 0.44f), Disc({0.4f, 0.28f}, 0.44f),
                          Polygon({{-0.8f, 0.12f}, {0.8f, 0.12f}, {0, -0.85f}})});  // heart
    case 8: return Polygon({{0.2f, 0.95f}, {-0.6f, -0.1f}, {-0.05f, -0.1f}, {-0.25f, -0.95f}, {0.6f, 0.15f},
                            {0.05f, 0.15f}});  // lightning bolt
    case 9: return Union({Polygon({{-0.75f, 0.88f}, {0.75f, 0.88f}, {0, 0.04f}}),
                          Polygon({{-0.75f, -0.88f}, {0.75f, -0.88f}, {0, -0.04f}})});  // hourglass
    case 10: return Polygon(Corners(4, 0.95f, 0.26f));  // sparkle
    default: return Minus(Disc({0, 0}, 0.88f), Disc({0, 0}, 0.5f));  // ring
  }
}

Shape NumberShape(int index, bool hollow) {
  index = engine::mathf::ClampIndex(index, kNumberPictureCount);
  if (index < kDiceFaces) return DiceFace(index + 1, hollow);
  Shape figure = Figure(index - kDiceFaces);
  return hollow ? Minus(figure, Inset(figure, kOutline)) : figure;
}

SpriteRef NumberSprite(int index, int size, bool hollow) {
  index = engine::mathf::ClampIndex(index, kNumberPictureCount);
  const std::string name = std::string(hollow ? "NumberOutline" : "NumberPicture") + std::to_string(index) + "_" +
                           std::to_string(size);
  return CachedPicture(name, [&] { return ShapeSprite(name, size, 0, NumberShape(index, hollow)); });
}

// Flat-topped, corners at the middle of the left and right edges.
Shape Hexagon() { return Polygon({{-1, 0}, {-0.5f, 1}, {0.5f, 1}, {1, 0}, {0.5f, -1}, {-0.5f, -1}}); }

}  // namespace

SpriteRef RoundedRectSprite(int size, int radius) {
  radius = std::clamp(radius, 0, size / 2);
  const std::string name = "RoundedRect" + std::to_string(size) + "_" + std::to_string(radius);
  return CachedPicture(name, [&] {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = size;
    sprite->border = radius;
    // Every panel, cell and brick uses this picture: its coverage comes
    // straight from the shape's area, one corner worked out.
    sprite->SetDrawer([size, radius] { return RoundedRectMask(size, size, radius); });
    return SpriteRef(sprite);
  });
}

SpriteRef RingSprite(int width, int height, int radius, int line) {
  const std::string name = "Ring" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(radius) +
                           "_" + std::to_string(line);
  return CachedPicture(name, [&] {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = width;
    sprite->height = height;
    sprite->SetSizedDrawer([width, radius, line](int w, int h) {
      const float scale = static_cast<float>(w) / static_cast<float>(width);
      const int r = static_cast<int>(std::lround(static_cast<float>(radius) * scale));
      const int t = std::max(1, static_cast<int>(std::lround(static_cast<float>(line) * scale)));
      std::vector<std::uint8_t> ring = RoundedRectMask(w, h, r);
      const int iw = w - 2 * t, ih = h - 2 * t;
      if (iw <= 0 || ih <= 0) return ring;
      // The inner shape lies wholly inside the outer one, so taking its
      // coverage away leaves the line's own, edges smooth on both sides.
      const std::vector<std::uint8_t> hole = RoundedRectMask(iw, ih, std::max(0, r - t));
      for (int y = 0; y < ih; ++y)
        for (int x = 0; x < iw; ++x) {
          auto& pixel = ring[static_cast<std::size_t>(y + t) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x + t)];
          pixel = static_cast<std::uint8_t>(std::max(0, pixel - hole[static_cast<std::size_t>(y) * static_cast<std::size_t>(iw) + static_cast<std::size_t>(x)]));
        }
      return ring;
    });
    return SpriteRef(sprite);
  });
}

SpriteRef CircleSprite(int size) {
  const std::string name = "Circle" + std::to_string(size);
  return CachedPicture(name, [&] {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = size;
    sprite->border = size / 2;
    // Shown unsliced, it is drawn at the size shown (an ellipse when stretched).
    sprite->SetSizedDrawer([](int w, int h) { return EllipseMask(w, h); });
    return SpriteRef(sprite);
  });
}

SpriteRef HexagonSprite(int size) {
  const std::string name = "Hexagon" + std::to_string(size);
  return CachedPicture(name, [&] { return ShapeSprite(name, size, 0, Hexagon()); });
}

SpriteRef HexagonRingSprite(int size, int line) {
  const std::string name = "HexagonRing" + std::to_string(size) + "_" + std::to_string(line);
  // The shape spans 2 units over size pixels.
  const float width = 2.0f * static_cast<float>(line) / static_cast<float>(std::max(size, 1));
  return CachedPicture(name, [&] { return ShapeSprite(name, size, 0, Minus(Hexagon(), Inset(Hexagon(), width))); });
}

SpriteRef NumberPictureSprite(int index, int size) { return NumberSprite(index, size, false); }
SpriteRef NumberOutlineSprite(int index, int size) { return NumberSprite(index, size, true); }

}  // namespace numbricks::art
