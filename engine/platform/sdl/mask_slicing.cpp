#include "engine/platform/sdl/mask_slicing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace engine::sdl {

namespace {

struct Tap {
  int source;
  float weight;
};

// The source position of destination coordinate t along one axis: the border
// maps one to one onto the border, the middle stretches.
struct AxisMap {
  float sourceSize;
  float sourceBorder;
  float size;
  float border;

  float operator()(float t) const {
    if (border <= 0) return t * sourceSize / size;
    if (t <= border) return t * sourceBorder / border;
    if (t >= size - border) return sourceSize - (size - t) * sourceBorder / border;
    const float middle = size - 2 * border;
    return sourceBorder + (t - border) * (sourceSize - 2 * sourceBorder) / middle;
  }
};

// The taps of every destination pixel along one axis, in one array: pixel i
// reads taps [first[i], first[i + 1]).
struct AxisTaps {
  std::vector<Tap> taps;
  std::vector<std::uint32_t> first;

  std::span<const Tap> Of(std::size_t i) const { return {taps.data() + first[i], taps.data() + first[i + 1]}; }
};

AxisTaps TapsAlong(int sourceSize, int sourceBorder, int size, int border) {
  sourceBorder = std::clamp(sourceBorder, 0, sourceSize / 2);
  border = std::clamp(border, 0, size / 2);
  if (sourceBorder == 0 || border == 0) sourceBorder = border = 0;
  const AxisMap map{static_cast<float>(sourceSize), static_cast<float>(sourceBorder), static_cast<float>(size),
                    static_cast<float>(border)};
  AxisTaps out;
  out.first.reserve(static_cast<std::size_t>(size) + 1);
  out.taps.reserve(static_cast<std::size_t>(size) * 2);
  for (int i = 0; i < size; ++i) {
    out.first.push_back(static_cast<std::uint32_t>(out.taps.size()));
    const float s0 = map(static_cast<float>(i));
    const float s1 = map(static_cast<float>(i + 1));
    if (s1 - s0 >= 1) {
      // Shrinking: the average of the source pixels this pixel covers.
      const int first = static_cast<int>(std::floor(s0));
      const int last = std::min(static_cast<int>(std::ceil(s1)), sourceSize);
      for (int j = first; j < last; ++j) {
        const float overlap = std::min(s1, static_cast<float>(j + 1)) - std::max(s0, static_cast<float>(j));
        if (overlap > 0) out.taps.push_back({j, overlap / (s1 - s0)});
      }
    } else {
      // Enlarging: linear interpolation between the two nearest source pixels.
      const float centre = (s0 + s1) / 2 - 0.5f;
      const int j0 = static_cast<int>(std::floor(centre));
      const float frac = centre - static_cast<float>(j0);
      out.taps.push_back({std::clamp(j0, 0, sourceSize - 1), 1 - frac});
      out.taps.push_back({std::clamp(j0 + 1, 0, sourceSize - 1), frac});
    }
  }
  out.first.push_back(static_cast<std::uint32_t>(out.taps.size()));
  return out;
}

// std::lround held to a byte, without the library call per pixel: the
// integer part of a sum below 2^23 is exact, so is what is left of it, and
// a half rounds up as lround does.
std::uint8_t RoundToByte(float sum) {
  if (!(sum > 0)) return 0;
  if (sum >= 255) return 255;
  const int whole = static_cast<int>(sum);
  return static_cast<std::uint8_t>(whole + (sum - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

std::vector<std::uint8_t> SliceMask(const ui::Sprite& sprite, MaskSize size) {
  if (size.width <= 0 || size.height <= 0) return {};
  const auto w = static_cast<std::size_t>(size.width);
  const auto h = static_cast<std::size_t>(size.height);
  if (sprite.width <= 0 || sprite.height <= 0 ||
      sprite.Alpha().size() < static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height))
    return std::vector<std::uint8_t>(w * h, 0);

  const AxisTaps columns = TapsAlong(sprite.width, sprite.border, size.width, size.borderX);
  const AxisTaps rows = TapsAlong(sprite.height, sprite.border, size.height, size.borderY);

  // Horizontal pass over every source row, then vertical. The vertical pass
  // adds each source row into a whole output row at a time (the taps in the
  // same order, so the sums are the same), which runs several times faster
  // than gathering every output pixel's taps in turn.
  const ui::Sprite::Mask& alpha = sprite.Alpha();
  const auto sourceWidth = static_cast<std::size_t>(sprite.width);
  std::vector<float> across(static_cast<std::size_t>(sprite.height) * w);
  for (std::size_t y = 0; y < static_cast<std::size_t>(sprite.height); ++y) {
    const std::uint8_t* source = alpha.data() + y * sourceWidth;
    float* row = across.data() + y * w;
    for (std::size_t x = 0; x < w; ++x) {
      float sum = 0;
      for (const Tap& tap : columns.Of(x)) sum += tap.weight * source[tap.source];
      row[x] = sum;
    }
  }
  std::vector<std::uint8_t> out(w * h);
  std::vector<float> sums(w);
  for (std::size_t y = 0; y < h; ++y) {
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (const Tap& tap : rows.Of(y)) {
      const float* row = across.data() + static_cast<std::size_t>(tap.source) * w;
      for (std::size_t x = 0; x < w; ++x) sums[x] += tap.weight * row[x];
    }
    for (std::size_t x = 0; x < w; ++x) out[y * w + x] = RoundToByte(sums[x]);
  }
  return out;
}

}  // namespace engine::sdl
