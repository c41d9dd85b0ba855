#include "engine/platform/sdl/frame_layout.h"

#include <algorithm>

namespace engine::sdl {

namespace {

// Runs of an axis: the two caps and the pieces that repeat the tile between.
struct Run {
  int source;
  int target;
  int length;
};

// The pieces of the run between the caps: one when the compact picture holds
// it whole, else copies of the tile.
std::vector<Run> MiddleRuns(const FrameAxis& axis) {
  std::vector<Run> runs;
  const int end = axis.size - axis.cap;
  for (int at = axis.cap; at < end; at += axis.tile) runs.push_back({axis.cap, at, std::min(axis.tile, end - at)});
  return runs;
}

// The pieces across the whole axis: caps and middle as one piece when
// nothing repeats (fewer copies to draw and compare), else caps and tiles.
std::vector<Run> WholeRuns(const FrameAxis& axis) {
  if (!axis.Repeats()) return {{0, 0, axis.size}};
  std::vector<Run> runs{{0, 0, axis.cap}};
  for (const Run& run : MiddleRuns(axis)) runs.push_back(run);
  runs.push_back({axis.Compact() - axis.cap, axis.size - axis.cap, axis.cap});
  return runs;
}

}  // namespace

std::optional<FrameAxis> PlanFrameAxis(int sourceSize, int sourceBorder, int size, int border) {
  sourceBorder = std::clamp(sourceBorder, 0, sourceSize / 2);
  if (sourceBorder <= 0 || border <= 0) return std::nullopt;
  FrameAxis axis;
  axis.cap = border + 1;
  axis.size = size;
  const int run = size - 2 * axis.cap;
  if (run < 1) return std::nullopt;
  // Stretching m sprite pixels over tile + 2 screen pixels reaches into the
  // sprite's border beyond the seam once the stretch passes three times.
  const int sourceMiddle = sourceSize - 2 * sourceBorder;
  const int longest = std::min(kMaxFrameTile, 3 * sourceMiddle - 2);
  axis.tile = run > longest && longest >= 1 ? longest : run;
  return axis;
}

FrameFit CheckFrame(const std::vector<std::uint8_t>& mask, MaskSize size) {
  const int w = size.width, h = size.height;
  const int capX = size.borderX + 1, capY = size.borderY + 1;
  FrameFit fit;
  if (size.borderX <= 0 || size.borderY <= 0 || w <= 2 * capX || h <= 2 * capY ||
      mask.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    return fit;
  const auto at = [&](int x, int y) { return mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
  fit.solidMiddle = true;
  for (int y = capY; y < h - capY && fit.solidMiddle; ++y)
    for (int x = capX; x < w - capX; ++x)
      if (at(x, y) != 255) {
        fit.solidMiddle = false;
        break;
      }
  fit.uniformRows = true;
  for (int y = 0; y < h && fit.uniformRows; ++y) {
    if (y == capY) y = h - capY;  // the caps' rows only
    for (int x = capX + 1; x < w - capX; ++x)
      if (at(x, y) != at(capX, y)) {
        fit.uniformRows = false;
        break;
      }
  }
  fit.uniformColumns = true;
  for (int x = 0; x < w && fit.uniformColumns; ++x) {
    if (x == capX) x = w - capX;
    for (int y = capY + 1; y < h - capY; ++y)
      if (at(x, y) != at(x, capY)) {
        fit.uniformColumns = false;
        break;
      }
  }
  return fit;
}

std::vector<FramePiece> FramePieces(const FrameAxis& x, const FrameAxis& y) {
  std::vector<FramePiece> pieces;
  const auto add = [&](const Run& c, const Run& r) {
    pieces.push_back({{c.source, r.source, c.length, r.length}, {c.target, r.target, c.length, r.length}});
  };
  // Top and bottom strips across the whole width, then the left and right
  // strips between them; the middle is filled.
  const Run top{0, 0, y.cap}, bottom{y.Compact() - y.cap, y.size - y.cap, y.cap};
  const Run left{0, 0, x.cap}, right{x.Compact() - x.cap, x.size - x.cap, x.cap};
  for (const Run& r : {top, bottom})
    for (const Run& c : WholeRuns(x)) add(c, r);
  for (const Run& r : MiddleRuns(y))
    for (const Run& c : {left, right}) add(c, r);
  return pieces;
}

}  // namespace engine::sdl
