#pragma once
// Textures made from sprites at the pixel size they are drawn at, in the
// colour they are drawn in, with the coverage mask as alpha. Drawing then
// copies pixels one to one without colour modulation: crisp, and the one path
// of the software renderer that blends at memory speed (modulated blits run
// several times slower). The resized masks are kept too, so a new colour
// costs a pass over the pixels, not another resize.
//
// An entry lives while its sprite does: the cache holds the sprite weakly and
// drops entries whose sprite is gone. Sizes no longer drawn (an animation
// passing through many scales) fall out by the size bound.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/platform/sdl/frame_layout.h"
#include "engine/platform/sdl/lru_cache.h"
#include "engine/platform/sdl/mask_slicing.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/ui/sprite.h"

namespace engine::sdl {

class SpriteTextures {
 public:
  static constexpr std::size_t kCapacity = 384;
  static constexpr std::size_t kMaskCapacity = 128;

  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  struct Drawn {
    SDL_Texture* texture = nullptr;
    // Whether a sliced mask may be drawn as a frame: a filled middle and
    // edges that repeat.
    FrameFit fit;
  };

  // The texture of sprite at size in colour (its alpha is ignored: fades go
  // through the alpha modulation), made on first use; nullptr if SDL cannot
  // make one (out of memory) or size is empty.
  Drawn Get(const ui::SpriteRef& sprite, MaskSize size, SDL_Color color);
  // Forgets the textures of sprites nobody holds any more.
  void DropDead();
  std::size_t Size() const { return cache_.Size(); }
  // Lets go of the least recently drawn textures beyond the bounds; between
  // frames only. An animated size makes a texture per size it passes through,
  // and those must not pile up, so the bytes kept follow the window's size:
  // one window of pixels in textures, a quarter of that in masks.
  void Trim(std::size_t windowPixels) {
    masks_.SetBudget(windowPixels);
    cache_.SetBudget(windowPixels * 4);
    masks_.Trim();
    cache_.Trim();
  }

 private:
  struct MaskKey {
    const ui::Sprite* sprite;
    MaskSize size;
    friend bool operator==(const MaskKey&, const MaskKey&) = default;
  };
  struct Key {
    MaskKey mask;
    Uint32 rgb;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const MaskKey& key) const;
    std::size_t operator()(const Key& key) const;
  };
  struct MaskEntry {
    std::weak_ptr<const ui::Sprite> owner;
    std::vector<std::uint8_t> alpha;
    FrameFit fit;
  };
  struct Entry {
    std::weak_ptr<const ui::Sprite> owner;
    TexturePtr texture;
    FrameFit fit;
  };

  const MaskEntry& Mask(const ui::SpriteRef& sprite, MaskSize size);
  TexturePtr Make(const std::vector<std::uint8_t>& mask, MaskSize size, SDL_Color color) const;

  SDL_Renderer* renderer_;
  LruCache<MaskKey, MaskEntry, KeyHash> masks_{kMaskCapacity};
  LruCache<Key, Entry, KeyHash> cache_{kCapacity};
};

}  // namespace engine::sdl
