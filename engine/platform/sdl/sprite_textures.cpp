/*
 * Builds a coloured texture in two cached steps: Get looks for a finished one, and on a miss takes
 * the resized coverage from Mask and has Make turn it into pixels. Both caches key on the sprite's
 * raw address, so a hit counts only once the weakly held owner matches too. The cache keeps owning
 * the textures; Get hands out bare pointers, usable while their entry stays.
 */
#include "engine/platform/sdl/sprite_textures.h"

#include <functional>

namespace engine::sdl {

namespace {

bool SameOwner(const std::weak_ptr<const ui::Sprite>& held, const ui::SpriteRef& sprite) {
  // A dead sprite's address can be reused by a new one: compare ownership.
  return !held.expired() && !held.owner_before(sprite) && !sprite.owner_before(held);
}

// Alpha is dropped, so fades share one texture; r 255, g 128, b 0 packs to 0xFF8000.
Uint32 Rgb(SDL_Color c) { return (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b; }

}  // namespace

std::size_t SpriteTextures::KeyHash::operator()(const MaskKey& key) const {
  std::size_t h = std::hash<const void*>{}(key.sprite);
  for (int part : {key.size.width, key.size.height, key.size.borderX, key.size.borderY})
    h = h * 1000003u ^ std::hash<int>{}(part);
  return h;
}

std::size_t SpriteTextures::KeyHash::operator()(const Key& key) const {
  return (*this)(key.mask) * 1000003u ^ std::hash<Uint32>{}(key.rgb);
}

SpriteTextures::Drawn SpriteTextures::Get(const ui::SpriteRef& sprite, MaskSize size, SDL_Color color) {
  if (!sprite || size.width <= 0 || size.height <= 0) return {};
  const Key key{{sprite.get(), size}, Rgb(color)};
  if (Entry* hit = cache_.Find(key); hit && SameOwner(hit->owner, sprite))
    return {hit->texture.get(), hit->fit};
  // This refers into the mask cache: nothing may insert there or trim it before mask.fit is copied
  // below.
  const MaskEntry& mask = Mask(sprite, size);
  TexturePtr texture = Make(mask.alpha, size, color);
  if (!texture) return {};
  const auto bytes = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
  const Entry& entry = cache_.Insert(key, Entry{sprite, std::move(texture), mask.fit}, bytes);
  return {entry.texture.get(), entry.fit};
}

const SpriteTextures::MaskEntry& SpriteTextures::Mask(const ui::SpriteRef& sprite, MaskSize size) {
  const MaskKey key{sprite.get(), size};
  if (MaskEntry* hit = masks_.Find(key); hit && SameOwner(hit->owner, sprite)) return *hit;
  // Unsliced, a picture drawn from a shape is drawn at the size shown.
  const bool stretched = size.borderX == 0 && size.borderY == 0;
  std::vector<std::uint8_t> alpha =
      stretched && sprite->DrawsAtAnySize() ? sprite->DrawAt(size.width, size.height) : SliceMask(*sprite, size);
  // Judged once per mask; Get copies the result into the entry of each colour.
  const FrameFit fit = CheckFrame(alpha, size);
  const std::size_t bytes = alpha.size();
  return masks_.Insert(key, MaskEntry{sprite, std::move(alpha), fit}, bytes);
}

void SpriteTextures::DropDead() {
  // Each cache holds its own weak reference, so a dead sprite must be purged from both.
  masks_.EraseIf([](const MaskKey&, const MaskEntry& entry) { return entry.owner.expired(); });
  cache_.EraseIf([](const Key&, const Entry& entry) { return entry.owner.expired(); });
}

TexturePtr SpriteTextures::Make(const std::vector<std::uint8_t>& mask, MaskSize size, SDL_Color color) const {
  const Uint32 rgb = Rgb(color);
  std::vector<std::uint32_t> pixels(mask.size());
  // Coverage fills the top byte and the colour is not multiplied by it, as SDL's blend mode
  // expects: coverage 128 in pure red gives 0x80FF0000.
  for (std::size_t i = 0; i < mask.size(); ++i) pixels[i] = (std::uint32_t{mask[i]} << 24) | rgb;
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size.width, size.height));
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), size.width * 4);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

}  // namespace engine::sdl
