/*
 * Caches the picture found for the latest runtime only.
 */
#include "games/template/picture_once.h"

#include "engine/core/runtime.h"

namespace numbricks {

engine::ui::SpriteRef PictureOnce::Get() {
  const engine::Runtime* now = &engine::Runtime::Current();
  // A null result is searched for again on the next call.
  if (foundIn_ != now || !found_) {
    found_ = find_();
    foundIn_ = now;
  }
  return found_;
}

}  // namespace numbricks
