#pragma once
// Draws a scene onto an SDL renderer: the clear colour of the first active
// camera (bars included), then every graphic in draw order, clipped to the
// canvas. Plain images are filled quads, sprite images tinted masks (sliced
// or stretched), texts antialiased and fitted to their rectangle. Unrotated
// graphics snap to whole pixels and copy one to one; rotated ones are drawn as
// textured geometry.

#include <array>
#include <vector>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/sdl/canvas_mapping.h"
#include "engine/sdl/sprite_textures.h"
#include "engine/sdl/text_textures.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"

namespace engine {
class Scene;
}

namespace engine::sdl {

class ScenePainter {
 public:
  // Behind everything when the scene has no active camera.
  static constexpr Rgba kNoCameraColor = Rgba::Hex(0x202020);

  ScenePainter(SDL_Renderer* renderer, Log& log);

  // Clears the render target and draws the scene; does not present.
  void Paint(const Scene& scene, const CanvasMapping& mapping);

  static Rgba ClearColor(const std::vector<ui::DrawItem>& items);
  const SpriteTextures& Sprites() const { return sprites_; }
  const TextTextures& Texts() const { return texts_; }

 private:
  void DrawImage(const ui::Image& image, const Affine& toPixels, float alpha);
  void DrawText(const ui::Text& text, const Affine& toPixels, float alpha, float canvasScale);
  void Fill(const Rect& local, const Affine& toPixels, SDL_Color color);
  // An opaque sliced image whose middle is solid, drawn at its pixel size.
  void DrawFramed(SDL_Texture* texture, const SDL_Rect& target, MaskSize size, SDL_Color color);
  // A texture already in its colour, faded by alpha.
  void DrawTexture(SDL_Texture* texture, const Rect& local, const Affine& toPixels, Uint8 alpha);
  // The quad of a local rectangle as geometry, optionally textured.
  void DrawQuad(SDL_Texture* texture, const Rect& local, const Affine& toPixels, SDL_Color color);

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextTextures texts_;
  std::array<SDL_Vertex, 4> quad_{};
};

}  // namespace engine::sdl
