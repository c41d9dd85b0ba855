#include "content/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

#include "engine/math.h"
#include "engine/runtime.h"

namespace numbricks::content {
namespace {

using engine::ui::Sprite;
using engine::ui::SpriteRef;

// Pictures made in this runtime, by a name that encodes every parameter.
struct SpriteCache {
  std::map<std::string, SpriteRef> sprites;
};

// A point in a picture's own frame: -1..1 on both axes, y up.
struct Point {
  float x;
  float y;
};
using Shape = std::function<bool(Point)>;

SpriteRef Cached(const std::string& name, const std::function<SpriteRef()>& make) {
  auto& cache = engine::Runtime::Current().ClassWide<SpriteCache>().sprites;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, make()).first;
  return it->second;
}

// Coverage of each pixel, from a 4 × 4 grid of samples, so edges are smooth.
// Only pixels near an edge need the grid: one sample at each pixel's centre
// finds them (a centre that differs from a neighbour's), and every other
// pixel is wholly inside or outside. Start-up draws many large pictures, so
// this saves most of the work.
std::vector<std::uint8_t> Rasterize(int width, int height, const std::function<bool(float, float)>& inside) {
  constexpr int kSamples = 4;
  const auto at = [width](int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  };
  std::vector<std::uint8_t> centre(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      centre[at(x, y)] = inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) ? 1 : 0;
  const auto nearEdge = [&](int x, int y) {
    const std::uint8_t own = centre[at(x, y)];
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        // Past the picture's side counts as outside.
        const std::uint8_t other = nx < 0 || ny < 0 || nx >= width || ny >= height ? 0 : centre[at(nx, ny)];
        if (other != own) return true;
      }
    return false;
  };
  std::vector<std::uint8_t> alpha(centre.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!nearEdge(x, y)) {
        alpha[at(x, y)] = centre[at(x, y)] ? 255 : 0;
        continue;
      }
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                         static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
      alpha[at(x, y)] = static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  }
  return alpha;
}

SpriteRef MakeSprite(const std::string& name, int size, int border, const Shape& shape) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = sprite->height = size;
  sprite->border = border;
  const float s = static_cast<float>(size);
  sprite->alpha = Rasterize(size, size, [&](float x, float y) { return shape({2 * x / s - 1, 1 - 2 * y / s}); });
  return sprite;
}

Shape Disc(Point centre, float radius) {
  return [=](Point p) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return dx * dx + dy * dy <= radius * radius;
  };
}

// Even-odd rule, so it serves for stars as well as convex polygons.
Shape Polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[i], b = corners[j];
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

std::vector<Point> Scaled(std::vector<Point> corners, float factor) {
  for (auto& c : corners) c = {c.x * factor, c.y * factor};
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
constexpr int kPolygons = 8;  // three to ten sides

Shape NumberShape(int index, bool hollow) {
  index = engine::mathf::ClampIndex(index, kNumberPictureCount);
  if (index < kDiceFaces) {
    std::vector<Shape> pips;
    for (Point at : PipPlaces(index + 1)) {
      Shape pip = Disc(at, 0.2f);
      pips.push_back(hollow ? Minus(pip, Disc(at, 0.1f)) : pip);
    }
    return Union(std::move(pips));
  }
  std::vector<Point> corners = index < kDiceFaces + kPolygons
                                   ? Corners(index - kDiceFaces + 3, 0.85f, 0)
                                   : Corners(index - kDiceFaces - kPolygons + 5, 0.9f, 0.42f);
  if (!hollow) return Polygon(std::move(corners));
  auto inner = Scaled(corners, 0.62f);
  return Minus(Polygon(std::move(corners)), Polygon(std::move(inner)));
}

SpriteRef NumberSprite(int index, int size, bool hollow) {
  index = engine::mathf::ClampIndex(index, kNumberPictureCount);
  const std::string name = std::string(hollow ? "NumberOutline" : "NumberPicture") + std::to_string(index) + "_" +
                           std::to_string(size);
  return Cached(name, [&] { return MakeSprite(name, size, 0, NumberShape(index, hollow)); });
}

}  // namespace

SpriteRef RoundedRectSprite(int size, int radius) {
  radius = std::clamp(radius, 0, size / 2);
  const std::string name = "RoundedRect" + std::to_string(size) + "_" + std::to_string(radius);
  return Cached(name, [&] {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = sprite->height = size;
    sprite->border = radius;
    const float half = static_cast<float>(size) / 2, r = static_cast<float>(radius);
    sprite->alpha = Rasterize(size, size, [&](float x, float y) {
      // Distance past the straight part of each edge, measured from the centre.
      const float dx = std::max(std::abs(x - half) - (half - r), 0.0f);
      const float dy = std::max(std::abs(y - half) - (half - r), 0.0f);
      return dx * dx + dy * dy <= r * r;
    });
    return SpriteRef(sprite);
  });
}

SpriteRef CircleSprite(int size) {
  const std::string name = "Circle" + std::to_string(size);
  return Cached(name, [&] { return MakeSprite(name, size, size / 2, Disc({0, 0}, 1)); });
}

SpriteRef HexagonSprite(int size) {
  const std::string name = "Hexagon" + std::to_string(size);
  return Cached(name, [&] {
    return MakeSprite(name, size, 0, Polygon({{-1, 0}, {-0.5f, 1}, {0.5f, 1}, {1, 0}, {0.5f, -1}, {-0.5f, -1}}));
  });
}

SpriteRef NumberPictureSprite(int index, int size) { return NumberSprite(index, size, false); }
SpriteRef NumberOutlineSprite(int index, int size) { return NumberSprite(index, size, true); }

}  // namespace numbricks::content
