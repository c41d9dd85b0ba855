#pragma once
// Pictures drawn by our own code: a coverage mask that images tint with their
// colour. A border marks the edges that stay unscaled when an image stretches
// the picture (rounded corners keep their shape at any size).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // width * height, rows from the top
  int border = 0;                   // pixels kept unscaled on each side

  std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
