#pragma once
// One frame as a list of drawing operations, and what changed between two
// such lists. The painter records a frame first and then draws only the
// window pixels whose operations changed: the rest of the last frame is still
// on the window surface.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::sdl {

struct DrawOp {
  enum class Kind : std::uint8_t { Fill, Copy, Geometry };

  Kind kind = Kind::Fill;
  // Which object and which part of it: stable from frame to frame.
  std::uint64_t object = 0;
  std::uint32_t part = 0;
  // Everything that decides the op's pixels, texture content included (not
  // its address, which a cache may reuse).
  std::uint64_t content = 0;
  // The window pixels it may touch.
  SDL_Rect bounds{};
  // Scaled copies and geometry may sample differently when clipped: a redraw
  // that touches them draws them whole.
  bool clipSensitive = false;
  // A rect mask limits the op to clip (window pixels); bounds lie inside it.
  bool clipped = false;
  SDL_Rect clip{};

  SDL_Texture* texture = nullptr;
  bool hasSource = false;
  SDL_Rect source{};
  SDL_Rect target{};
  SDL_Color color{};  // Fill: its colour; Copy: alpha in a; Geometry: vertex colour
  bool blend = false;  // Fill only
  std::array<SDL_Vertex, 4> quad{};
};

// Word-by-word mixing for DrawOp::content.
class ContentHash {
 public:
  ContentHash& Add(std::uint64_t value) {
    state_ ^= value + 0x9e3779b97f4a7c15ULL + (state_ << 6) + (state_ >> 2);
    return *this;
  }
  ContentHash& Add(const SDL_Rect& r);
  ContentHash& Add(SDL_Color c) { return Add((Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a); }
  ContentHash& AddFloat(float value);
  std::uint64_t Value() const { return state_; }

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

// The window rectangles to draw again when after replaces before: ops that
// appeared, vanished, changed, or changed places with ones beneath them.
// At most maxRects rectangles (close ones are merged), clipped to bounds.
std::vector<SDL_Rect> ChangedRegions(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after,
                                     const SDL_Rect& bounds, std::size_t maxRects);

// Grows each region over the clip-sensitive ops it touches, merging regions
// that come to overlap.
void CoverClipSensitive(std::vector<SDL_Rect>& regions, const std::vector<DrawOp>& ops, const SDL_Rect& bounds);

}  // namespace engine::sdl
