#pragma once
// Draws a scene onto an SDL renderer: the clear colour of the first active
// camera (bars included), then every graphic in draw order, clipped to the
// canvas and to the rect masks above it. A frame is recorded as drawing
// operations first, so that a target that keeps its pixels gets only the
// changed part drawn again. Plain images are filled quads, sprite images
// tinted masks (sliced or stretched), texts antialiased and fitted to their
// rectangle. Unrotated
// graphics snap to whole pixels and copy one to one; rotated ones are drawn as
// textured geometry.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/platform/sdl/draw_ops.h"
#include "engine/core/canvas_mapping.h"
#include "engine/platform/sdl/frame_layout.h"
#include "engine/platform/sdl/sprite_textures.h"
#include "engine/platform/sdl/text_textures.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace ui {
class Selectable;
}
class Scene;
}

namespace engine::sdl {

class ScenePainter {
 public:
  // Behind everything when the scene has no active camera.
  static constexpr Rgba kNoCameraColor = Rgba::Hex(0x202020);

  // scalesTextures: the renderer scales a texture as it copies it at no
  // extra cost (a GPU does, the software renderer does not), so a picture
  // whose size is moving may be drawn from a texture of a nearby size.
  ScenePainter(SDL_Renderer* renderer, Log& log, bool scalesTextures = false);

  // Draws the scene onto the render target; does not present. With
  // keepsFrame (the target still holds the last frame painted, as a software
  // window surface does) only the pixels whose drawing changed are drawn
  // again. Returns the window rectangles it drew: none when nothing changed,
  // the whole window after a full redraw.
  std::vector<SDL_Rect> Paint(const Scene& scene, const CanvasMapping& mapping, bool keepsFrame = false);
  // The next Paint draws everything (the target lost its content).
  void Invalidate() { previousValid_ = false; }
  // How many Paints so far drew the whole window: one at start-up, then only
  // what a lost target or a change to most of the window calls for.
  int FullRedraws() const { return fullRedraws_; }

  static Rgba ClearColor(const std::vector<ui::DrawItem>& items);
  const SpriteTextures& Sprites() const { return sprites_; }
  const TextTextures& Texts() const { return texts_; }

 private:
  // A redraw of more than this share of the window is done as a full one.
  static constexpr float kFullShare = 0.6f;
  static constexpr std::size_t kMaxRegions = 16;

  void Record(const std::vector<ui::DrawItem>& items, const CanvasMapping& mapping);
  // control: the control on the image's object, whose state tints it; may be none.
  void DrawImage(const ui::Image& image, const Affine& toPixels, float alpha, const ui::Selectable* control);
  void DrawText(const ui::Text& text, const Affine& toPixels, float alpha, float canvasScale);
  void Fill(const Rect& local, const Affine& toPixels, SDL_Color color);
  // A sliced image drawn as a frame from its compact texture: border pieces
  // copied one to one, the middle filled.
  void DrawFramed(SDL_Texture* texture, std::uint64_t identity, const SDL_Rect& target, const FrameAxis& x,
                  const FrameAxis& y, SDL_Color color);
  // A texture already in its colour, faded by alpha.
  void DrawTexture(SDL_Texture* texture, std::uint64_t identity, const Rect& local, const Affine& toPixels,
                   Uint8 alpha);
  // The quad of a local rectangle as geometry, optionally textured.
  void DrawQuad(SDL_Texture* texture, std::uint64_t identity, const Rect& local, const Affine& toPixels,
                SDL_Color color);

  // The size to make the picture at: its exact size, or a rung of the size
  // ladder while its size moves from frame to frame.
  MaskSize TextureSize(MaskSize exact);
  void Push(DrawOp op);
  void Replay(const DrawOp& op);
  void Clear(SDL_Color color, const SDL_Rect* area);

  SDL_Renderer* renderer_;
  bool scalesTextures_;
  SpriteTextures sprites_;
  TextTextures texts_;
  // The op being recorded belongs to this object and part, inside this clip.
  std::uint64_t currentObject_ = 0;
  std::uint32_t currentPart_ = 0;
  bool currentClipped_ = false;
  SDL_Rect currentClip_{};
  std::vector<DrawOp> ops_;
  std::vector<DrawOp> previous_;
  bool previousValid_ = false;
  SDL_Color previousClear_{};
  PixelRect previousView_;
  int previousWidth_ = 0;
  int previousHeight_ = 0;
  int fullRedraws_ = 0;
  // A picture's size is moving until it has stayed the same for this many
  // frames: a slow animation keeps some sizes for a frame or two.
  static constexpr int kStillFrames = 3;
  struct PictureSize {
    MaskSize size;
    int stillFrames = kStillFrames;  // frames in a row at this size
  };
  // Each picture (object and part) drawn this frame and the last one.
  std::unordered_map<std::uint64_t, PictureSize> sizes_;
  std::unordered_map<std::uint64_t, PictureSize> lastSizes_;
};

}  // namespace engine::sdl
