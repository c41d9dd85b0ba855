#pragma once
// A template's picture, looked up in the runtime's picture cache the first
// time an object is made from the template rather than every time: a board
// makes its bricks from one template, and the picture's name and its search
// in the cache were a good part of making a brick. The cache keeps every
// picture for the runtime's life, so the one found first is the one each
// later search would find; asked under another runtime (told by its
// address), it is looked up again.

#include <functional>
#include <utility>

#include "engine/ui/sprite.h"

namespace engine {
class Runtime;
}

namespace numbricks {

class PictureOnce {
 public:
  using Find = std::function<engine::ui::SpriteRef()>;

  explicit PictureOnce(Find find) : find_(std::move(find)) {}

  engine::ui::SpriteRef Get();

 private:
  Find find_;
  const engine::Runtime* foundIn_ = nullptr;
  engine::ui::SpriteRef found_;
};

}  // namespace numbricks
