#pragma once
// Pictures drawn by our own code: a coverage mask that images tint with their
// colour. A border marks the edges that stay unscaled when an image stretches
// the picture (rounded corners keep their shape at any size).
//
// The mask may be given, or drawn by a function on first read: a scene names
// many pictures that are never shown (hidden panels, themes not chosen), and
// drawing them all at start-up would hold up the first frame. A picture drawn
// from a shape can also be drawn at any size: an image showing it unsliced
// gets it drawn at the pixels it covers, sharper and cheaper than resizing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/made_on_first_read.h"

namespace engine::ui {

struct Sprite {
  using Mask = std::vector<std::uint8_t>;  // width * height, rows from the top
  using Drawer = std::function<Mask()>;
  using SizedDrawer = std::function<Mask(int width, int height)>;

  std::string name;
  int width = 0;
  int height = 0;
  int border = 0;  // pixels kept unscaled on each side

  void SetMask(Mask mask) {
    mask_.Set(std::move(mask));
    drawAt_ = nullptr;
  }
  // draw runs once, when the mask is first read.
  void SetDrawer(Drawer draw) {
    mask_.SetMaker(std::move(draw));
    drawAt_ = nullptr;
  }
  // draw(width, height) draws the picture at any size; the mask is
  // draw(this->width, this->height), made on first read. Set the size first.
  void SetSizedDrawer(SizedDrawer draw) {
    SetDrawer([draw, w = width, h = height] { return draw(w, h); });
    drawAt_ = std::move(draw);
  }
  // Whether the mask exists yet; reading it draws it.
  bool IsDrawn() const { return mask_.IsMade(); }
  bool DrawsAtAnySize() const { return static_cast<bool>(drawAt_); }
  // The picture drawn at that size; needs DrawsAtAnySize.
  Mask DrawAt(int w, int h) const { return drawAt_(w, h); }

  const Mask& Alpha() const { return mask_.Get(); }
  std::uint8_t At(int x, int y) const { return Alpha()[static_cast<std::size_t>(y) * width + x]; }

 private:
  MadeOnFirstRead<Mask> mask_;
  SizedDrawer drawAt_;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
