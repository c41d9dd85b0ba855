/*
 * Computes smooth-edged alpha masks from inside-or-outside tests and keeps finished pictures for
 * reuse. ShapeMask converts pixel positions to shape coordinates and leaves the sampling to
 * CoverageMask.
 */
#include "content/coverage_mask.h"

#include <cstddef>
#include <map>

#include "engine/runtime.h"

namespace numbricks::content {

namespace {
struct PictureCache {
  std::map<std::string, engine::ui::SpriteRef> pictures;
};
}  // namespace

// On a hit make is not run, so the key has to name everything the picture depends on, its size
// included. The cache belongs to the current runtime.
engine::ui::SpriteRef CachedPicture(const std::string& key, const std::function<engine::ui::SpriteRef()>& make) {
  auto& cache = engine::Runtime::Current().ClassWide<PictureCache>().pictures;
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, make()).first;
  return it->second;
}

// The shape sees -1 to 1 along both axes with y upward: in a 4 by 4 mask the top left pixel's
// centre (0.5, 0.5) becomes (-0.75, 0.75).
std::vector<std::uint8_t> ShapeMask(int width, int height, const Shape& shape) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return CoverageMask(width, height, [&](float px, float py) { return shape({2 * px / w - 1, 1 - 2 * py / h}); });
}

// One test at the centre settles a pixel whose neighbours all agree with it; only the others pay
// for 16 more tests. The result holds one byte per pixel, row after row.
std::vector<std::uint8_t> CoverageMask(int width, int height, const std::function<bool(float, float)>& inside) {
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
      // All 16 hits give 255, 8 give 127 and none gives 0.
      alpha[at(x, y)] = static_cast<std::uint8_t>(hits * 255 / (kSamples * kSamples));
    }
  }
  return alpha;
}

}  // namespace numbricks::content
