/*
 * Works out which parts of the screen to draw again by comparing the draw ops of two frames.
 * ChangedRegions collects the old and new rectangles of ops that changed, came, went or moved in
 * the order, clipped to the bounds. CoverClipSensitive widens regions until the clip-sensitive ops
 * they meet lie wholly inside, as far as the bounds allow. Both finish with Merge, which accepts
 * some unchanged area in exchange for fewer rectangles.
 */
#include "engine/platform/sdl/draw_ops.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine::sdl {

namespace {

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  // An empty rectangle adds nothing, wherever it lies, so its position must not stretch the
  // result.
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
  // A shared edge is enough: one rectangle from x 0 with width 10 touches another that starts at x
  // 10, if their rows meet too.
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

long Area(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<long>(r.w) * r.h; }

// Merges touching regions, then the pair whose union grows least, until at
// most maxRects remain.
void Merge(std::vector<SDL_Rect>& rects, std::size_t maxRects) {
  // The search starts over after each merge, because the grown rectangle may now touch one it was
  // compared with before.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (Touch(rects[i], rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  while (rects.size() > std::max<std::size_t>(maxRects, 1)) {
    std::size_t bi = 0, bj = 1;
    long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // For separate rectangles this is the area the union adds: two 10 by 10 squares with a gap
        // of 5 between them give 250 - 200 = 50.
        const long growth = Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (best < 0 || growth < best) {
          best = growth;
          bi = i;
          bj = j;
        }
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

struct KeyHash {
  std::size_t operator()(const std::pair<std::uint64_t, std::uint32_t>& k) const {
    // Different pairs may share a hash; the map still compares the whole pair, so that costs only
    // time.
    return std::hash<std::uint64_t>()(k.first * 31 + k.second);
  }
};

}  // namespace

ContentHash& ContentHash::Add(const SDL_Rect& r) {
  // Each value becomes 32 bits unsigned before it is widened. A negative y widened directly would
  // fill the upper half with ones and wipe out x.
  return Add((static_cast<std::uint64_t>(static_cast<Uint32>(r.x)) << 32) | static_cast<Uint32>(r.y))
      .Add((static_cast<std::uint64_t>(static_cast<Uint32>(r.w)) << 32) | static_cast<Uint32>(r.h));
}

ContentHash& ContentHash::AddFloat(float value) {
  std::uint32_t bits;
  // The bits are hashed, not the value, so 0 and -0 count as different although they compare
  // equal.
  std::memcpy(&bits, &value, sizeof bits);
  return Add(bits);
}

std::vector<SDL_Rect> ChangedRegions(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                                     const SDL_Rect& bounds, std::size_t maxRects) {
  std::vector<SDL_Rect> dirty;
  auto mark = [&](const SDL_Rect& r) {
    SDL_Rect clipped;
    // Empty ops and ops wholly outside the bounds mark nothing.
    if (!Empty(r) && SDL_IntersectRect(&r, &bounds, &clipped)) dirty.push_back(clipped);
  };
  auto changed = [](const DrawOp& a, const DrawOp& b) {
    return a.content != b.content || !SDL_RectEquals(&a.bounds, &b.bounds);
  };
  // Usually the same parts in the same order: compare side by side.
  bool sameParts = before.size() == after.size();
  for (std::size_t i = 0; sameParts && i < after.size(); ++i)
    sameParts = before[i].object == after[i].object && before[i].part == after[i].part;
  if (sameParts) {
    for (std::size_t i = 0; i < after.size(); ++i)
      if (changed(before[i], after[i])) {
        // The old place needs drawing again to remove what was there, the new one to show what is
        // there now.
        mark(before[i].bounds);
        mark(after[i].bounds);
      }
    Merge(dirty, maxRects);
    return dirty;
  }
  std::unordered_map<std::pair<std::uint64_t, std::uint32_t>, std::size_t, KeyHash> index;
  index.reserve(before.size() * 2);
  // When an object and part occur twice, the first place is kept. The later ones stay unmatched
  // and are marked at the end as if they had gone.
  for (std::size_t i = 0; i < before.size(); ++i) index.emplace(std::make_pair(before[i].object, before[i].part), i);
  std::vector<bool> matched(before.size(), false);
  std::size_t highest = 0;  // the highest earlier place among ops drawn so far
  bool any = false;
  for (const DrawOp& op : after) {
    auto it = index.find({op.object, op.part});
    // An op that is new, or repeats a pair already matched, has no earlier place to compare with.
    if (it == index.end() || matched[it->second]) {
      mark(op.bounds);
      continue;
    }
    // With A, B, C before and B, C, A now, B and C raise highest to 1 and then 2. A was at 0,
    // below that, so A alone is marked.
    const std::size_t was = it->second;
    matched[was] = true;
    // An op now drawn above one it was beneath: their overlap is inside it.
    const bool reordered = any && was < highest;
    if (reordered || changed(before[was], op)) {
      mark(before[was].bounds);
      mark(op.bounds);
    }
    highest = any ? std::max(highest, was) : was;
    any = true;
  }
  // Ops that nothing matched are no longer drawn, and what they covered must be drawn again.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!matched[i]) mark(before[i].bounds);
  Merge(dirty, maxRects);
  return dirty;
}

void CoverClipSensitive(std::vector<SDL_Rect>& regions, const std::vector<DrawOp>& ops, const SDL_Rect& bounds) {
  // A region that grew may now reach further ops, so the passes go on until one changes nothing.
  for (bool grew = true; grew;) {
    grew = false;
    for (SDL_Rect& region : regions)
      for (const DrawOp& op : ops) {
        if (!op.clipSensitive || Empty(op.bounds) || !SDL_HasIntersection(&region, &op.bounds)) continue;
        SDL_Rect whole = Union(region, op.bounds), clipped;
        // Nothing to do when the region already holds all of the op that lies within the bounds.
        if (!SDL_IntersectRect(&whole, &bounds, &clipped) || SDL_RectEquals(&clipped, &region)) continue;
        region = clipped;
        grew = true;
      }
    const std::size_t count = regions.size();
    // With the present count as the limit only touching regions merge. The union may meet ops that
    // neither region met, hence another pass.
    Merge(regions, count);
    if (regions.size() != count) grew = true;
  }
}

}  // namespace engine::sdl
