#include "art/coverage_mask.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "engine/core/runtime.h"

namespace numbricks::art {

namespace {

struct PictureCache {
  std::map<std::string, engine::ui::SpriteRef> pictures;
};

// Area under the quarter circle y = sqrt(r² - x²) from 0 to x (0 <= x <= r).
double QuarterArea(double x, double r) {
  const double c = std::clamp(x / r, -1.0, 1.0);
  return 0.5 * (x * std::sqrt(std::max(r * r - x * x, 0.0)) + r * r * std::asin(c));
}

// The area of [x0, x1] × [y0, y1] inside the disc, for 0 <= x0 <= x1 and
// 0 <= y0 <= y1: the integral over x of the column height inside, which is
// whole up to where the circle falls below y1 and runs down to y0 after.
double QuadrantArea(double x0, double x1, double y0, double y1, double r) {
  if (y0 >= r || x0 >= r) return 0;
  const double whole = y1 < r ? std::sqrt(r * r - y1 * y1) : 0;  // the column is whole up to here
  const double any = std::sqrt(r * r - y0 * y0);                  // and empty past here
  const double a = std::clamp(whole, x0, x1), b = std::clamp(any, x0, x1);
  // No part of the column crosses the circle (every pixel but those on the
  // edge): the arc's share is exactly nothing, so the costly terms are spared.
  if (a == b) return (a - x0) * (y1 - y0);
  return (a - x0) * (y1 - y0) + (QuarterArea(b, r) - QuarterArea(a, r)) - y0 * (b - a);
}

// The same for any rectangle: its parts on each side of the axes folded into
// the first quadrant.
double DiscArea(double x0, double x1, double y0, double y1, double r) {
  if (x0 < 0 && x1 > 0) return DiscArea(0, -x0, y0, y1, r) + DiscArea(0, x1, y0, y1, r);
  if (x1 <= 0) return DiscArea(-x1, -x0, y0, y1, r);
  if (y0 < 0 && y1 > 0) return DiscArea(x0, x1, 0, -y0, r) + DiscArea(x0, x1, 0, y1, r);
  if (y1 <= 0) return DiscArea(x0, x1, -y1, -y0, r);
  return QuadrantArea(x0, x1, y0, y1, r);
}

std::uint8_t Alpha(double coverage) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(coverage, 0.0, 1.0) * 255));
}

std::size_t Index(int width, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Copies the top left block (blockWidth × blockHeight) into the other three
// corners, mirrored; where the blocks overlap (odd sizes) they agree.
void MirrorCorner(std::vector<std::uint8_t>& mask, int width, int height, int blockWidth, int blockHeight) {
  for (int y = 0; y < blockHeight; ++y)
    for (int x = 0; x < blockWidth; ++x) {
      const std::uint8_t a = mask[Index(width, x, y)];
      mask[Index(width, width - 1 - x, y)] = a;
      mask[Index(width, x, height - 1 - y)] = a;
      mask[Index(width, width - 1 - x, height - 1 - y)] = a;
    }
}

}  // namespace

double DiscCoverage(double x0, double x1, double y0, double y1, double r) {
  const double area = (x1 - x0) * (y1 - y0);
  if (area <= 0 || r <= 0) return 0;
  return std::clamp(DiscArea(x0, x1, y0, y1, r) / area, 0.0, 1.0);
}

std::vector<std::uint8_t> RoundedRectMask(int width, int height, int radius) {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
  radius = std::clamp(radius, 0, std::min(width, height) / 2);
  // The top left corner, about the centre of its arc: pixel (x, y) spans
  // radius - x - 1 .. radius - x outwards from it.
  const double r = radius;
  for (int y = 0; y < radius; ++y)
    for (int x = 0; x < radius; ++x)
      mask[Index(width, x, y)] = Alpha(DiscCoverage(r - x - 1, r - x, r - y - 1, r - y, r));
  MirrorCorner(mask, width, height, radius, radius);
  return mask;
}

std::vector<std::uint8_t> EllipseMask(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Rows are scaled to make the ellipse a disc of radius width / 2; the
  // share of each pixel inside is the same in both.
  const double r = width / 2.0, squash = static_cast<double>(width) / height;
  const int blockWidth = (width + 1) / 2, blockHeight = (height + 1) / 2;
  for (int y = 0; y < blockHeight; ++y)
    for (int x = 0; x < blockWidth; ++x)
      mask[Index(width, x, y)] =
          Alpha(DiscCoverage(x - r, x + 1 - r, (y - height / 2.0) * squash, (y + 1 - height / 2.0) * squash, r));
  MirrorCorner(mask, width, height, blockWidth, blockHeight);
  return mask;
}

engine::ui::SpriteRef CachedPicture(const std::string& key, const std::function<engine::ui::SpriteRef()>& make) {
  auto& cache = engine::Runtime::Current().ClassWide<PictureCache>().pictures;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, make()).first;
  return it->second;
}

std::vector<std::uint8_t> ShapeMask(int width, int height, const Shape& shape) {
  if (width <= 0 || height <= 0) return {};
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Frame units to pixels; a stretched picture's edges are a little softer
  // along its longer side.
  const float pixelsPerUnit = std::min(w, h) / 2;
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    const float fy = 1 - 2 * (static_cast<float>(y) + 0.5f) / h;
    for (int x = 0; x < width; ++x) {
      const float distance = shape({2 * (static_cast<float>(x) + 0.5f) / w - 1, fy}) * pixelsPerUnit;
      mask[i++] = Alpha(0.5 - distance);
    }
  }
  return mask;
}

}  // namespace numbricks::art
