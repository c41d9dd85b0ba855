#include "engine/platform/sdl/occlusion.h"

#include <cstddef>
#include <optional>

namespace engine::sdl {

namespace {

// A fill covering this share of another is worth drawing that one around.
constexpr long kWorthSplittingShare = 4;  // a quarter
// Only the largest opaque fills are looked at: panels, cards and boards hide
// the most, and a full board's hundreds of brick faces would make the search
// cost more than it saves.
constexpr std::size_t kCovers = 8;

long Area(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? static_cast<long>(r.w) * r.h : 0; }

// The pixels an op paints whatever was under them: a fill without blending.
std::optional<SDL_Rect> OpaqueArea(const DrawOp& op) {
  if (op.kind != DrawOp::Kind::Fill || op.blend || op.color.a != 255) return std::nullopt;
  if (Area(op.bounds) == 0) return std::nullopt;
  return op.bounds;  // the target within the op's clip
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// The parts of r outside its overlap with hole: bands above and below it,
// then to its left and right.
std::vector<SDL_Rect> Around(const SDL_Rect& r, const SDL_Rect& hole) {
  SDL_Rect in;
  if (!SDL_IntersectRect(&r, &hole, &in)) return {r};
  const SDL_Rect bands[] = {
      {r.x, r.y, r.w, in.y - r.y},
      {r.x, in.y + in.h, r.w, r.y + r.h - (in.y + in.h)},
      {r.x, in.y, in.x - r.x, in.h},
      {in.x + in.w, in.y, r.x + r.w - (in.x + in.w), in.h},
  };
  std::vector<SDL_Rect> parts;
  for (const SDL_Rect& band : bands)
    if (Area(band) > 0) parts.push_back(band);
  return parts;
}

// Adds area to the covers, largest first, keeping kCovers of them.
void KeepLargest(std::vector<SDL_Rect>& covers, const SDL_Rect& area) {
  auto at = covers.begin();
  while (at != covers.end() && Area(*at) >= Area(area)) ++at;
  if (at - covers.begin() >= static_cast<std::ptrdiff_t>(kCovers)) return;
  covers.insert(at, area);
  if (covers.size() > kCovers) covers.pop_back();
}

}  // namespace

Occlusion FindOcclusion(const std::vector<DrawOp>& ops) {
  Occlusion result{std::vector<bool>(ops.size()), std::vector<std::vector<SDL_Rect>>(ops.size())};
  std::vector<SDL_Rect> later;  // the largest opaque areas of the ops after the one looked at
  later.reserve(kCovers + 1);
  for (std::size_t i = ops.size(); i-- > 0;) {
    const DrawOp& op = ops[i];
    long mostCovered = 0;
    const SDL_Rect* cover = nullptr;
    for (const SDL_Rect& area : later) {
      if (Contains(area, op.bounds)) {
        result.hidden[i] = true;
        break;
      }
      SDL_Rect common;
      if (op.kind == DrawOp::Kind::Fill && SDL_IntersectRect(&area, &op.bounds, &common) && Area(common) > mostCovered) {
        mostCovered = Area(common);
        cover = &area;
      }
    }
    if (!result.hidden[i] && cover && mostCovered * kWorthSplittingShare >= Area(op.bounds))
      result.showing[i] = Around(op.bounds, *cover);
    if (const auto area = OpaqueArea(op)) KeepLargest(later, *area);
  }
  return result;
}

std::optional<std::size_t> OpaqueCover(const std::vector<DrawOp>& ops, const SDL_Rect& area) {
  for (std::size_t i = ops.size(); i-- > 0;)
    if (const auto painted = OpaqueArea(ops[i]); painted && Contains(*painted, area)) return i;
  return std::nullopt;
}

}  // namespace engine::sdl
