/*
 * Paints one frame by walking the draw-order list and sending each enabled image or text through a
 * matrix from its local units to window pixels. Sprites and texts come as textures from two caches
 * that live as long as the painter, requested at the pixel size they will cover. Upright graphics
 * end in rectangle copies or fills, others in DrawQuad. Blend mode, draw colour and texture alpha
 * persist between SDL calls, so each drawing path sets the ones it depends on.
 */
#include "engine/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/camera.h"

namespace engine::sdl {

namespace {

constexpr float kEpsilon = 1e-4f;
// Two triangles that share the diagonal from corner 0 to corner 2.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Clamping first keeps the result within 0 to 255, so the cast cannot wrap; 0.5 becomes 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(mathf::Clamp01(value) * 255.0f)); }

SDL_Color Tint(Rgba color, float alpha) {
  return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha)};
}

// Unrotated, unmirrored: the rectangle stays a rectangle of whole pixels.
bool Upright(const Affine& m) { return std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon && m.a > 0 && m.d < 0; }

// The whole-pixel rectangle a local rectangle covers when upright: edges are
// rounded, not the size, so neighbours meet without gaps or overlaps.
SDL_Rect PixelRectOf(const Rect& local, const Affine& m) {
  // Canvas y points up and window y down, so the top edge is y + height. Edges at 10.4 and 20.6
  // round to 10 and 21, a width of 11, where rounding the size 10.2 would give 10 and open a gap
  // beside a neighbour.
  const Vec2 topLeft = m.Apply({local.x, local.y + local.height});
  const Vec2 bottomRight = m.Apply({local.x + local.width, local.y});
  const int x0 = static_cast<int>(std::lround(topLeft.x));
  const int y0 = static_cast<int>(std::lround(topLeft.y));
  return {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0, static_cast<int>(std::lround(bottomRight.y)) - y0};
}

// Pixels per local unit along one local axis; taking the column's length makes it independent of
// rotation.
float ColumnLength(const Affine& m, int column) { return column == 0 ? std::hypot(m.a, m.b) : std::hypot(m.c, m.d); }

// Returns the largest rectangle of the sprite's shape centred in r: a square sprite in a 200x100
// rectangle gets 100x100, moved 50 to the right. Without a positive size on both sides there is no
// ratio to keep, and r comes back as it is.
Rect FitAspect(const Rect& r, const ui::Sprite& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  if (r.width / r.height > aspect) {
    const float width = r.height * aspect;
    return {r.x + (r.width - width) / 2, r.y, width, r.height};
  }
  const float height = r.width / aspect;
  return {r.x, r.y + (r.height - height) / 2, r.width, height};
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, Log& log)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, log) {}

Rgba ScenePainter::ClearColor(const std::vector<ui::DrawItem>& items) {
  for (const auto& item : items)
    if (auto* camera = item.object->GetComponent<ui::Camera>(); camera && camera->Enabled())
      return camera->backgroundColor;
  return kNoCameraColor;
}

void ScenePainter::Paint(const Scene& scene, const CanvasMapping& mapping) {
  sprites_.DropDead();
  const std::vector<ui::DrawItem> items = ui::DrawOrder(scene);

  const SDL_Color clear = Tint(ClearColor(items), 1);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The camera's own alpha is ignored: the background is written opaque.
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);

  const PixelRect view = mapping.Viewport();
  const SDL_Rect clip{view.x, view.y, view.width, view.height};
  // Graphics that reach beyond the canvas must not paint over the bars.
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const auto& item : items) {
    if (item.alpha <= 0) continue;
    // Read from right to left: object to canvas, then canvas to window pixels.
    const Affine toPixels = mapping.ToWindowTransform().Then(layout::LocalToWorld(*item.object));
    for (const auto& component : item.object->Components()) {
      if (!component->Enabled()) continue;
      if (auto* image = dynamic_cast<const ui::Image*>(component.get()))
        DrawImage(*image, toPixels, item.alpha);
      else if (auto* text = dynamic_cast<const ui::Text*>(component.get()))
        DrawText(*text, toPixels, item.alpha, mapping.Scale());
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void ScenePainter::DrawImage(const ui::Image& image, const Affine& toPixels, float alpha) {
  const SDL_Color color = Tint(image.color, alpha);
  // Tested after rounding to a byte, so an image too faint to reach 1 of 255 costs no texture
  // lookup.
  if (color.a == 0) return;
  Rect local = layout::LocalRect(image.gameObject());
  if (local.width <= 0 || local.height <= 0) return;
  if (!image.sprite) return Fill(local, toPixels, color);

  const ui::Sprite& sprite = *image.sprite;
  const bool sliced = image.type == ui::Image::Type::Sliced && sprite.border > 0;
  // A sliced image ignores preserveAspect and fills its whole rectangle.
  if (!sliced && image.preserveAspect) local = FitAspect(local, sprite);

  MaskSize size;
  if (Upright(toPixels)) {
    // The same rounding as in DrawTexture, so the mask has exactly the target's pixel size and is
    // copied without scaling.
    const SDL_Rect target = PixelRectOf(local, toPixels);
    size.width = target.w;
    size.height = target.h;
  } else {
    // A rotated or mirrored image has no whole-pixel rectangle, so the mask is sized by the
    // lengths of its sides in pixels.
    size.width = static_cast<int>(std::lround(local.width * ColumnLength(toPixels, 0)));
    size.height = static_cast<int>(std::lround(local.height * ColumnLength(toPixels, 1)));
  }
  if (sliced) {
    // The border is in local units, so it follows the canvas and object scale.
    size.borderX = static_cast<int>(std::lround(static_cast<float>(sprite.border) * ColumnLength(toPixels, 0)));
    size.borderY = static_cast<int>(std::lround(static_cast<float>(sprite.border) * ColumnLength(toPixels, 1)));
  }
  const SpriteTextures::Drawn drawn = sprites_.Get(image.sprite, size, color);
  if (!drawn.texture) return;
  // DrawFramed writes the middle without blending and copies upright strips, so it needs full
  // alpha, a solid middle and an upright matrix.
  if (drawn.solidMiddle && color.a == 255 && Upright(toPixels))
    return DrawFramed(drawn.texture, PixelRectOf(local, toPixels), size, color);
  // The tint is already in the texture, so just the alpha is passed on.
  DrawTexture(drawn.texture, local, toPixels, color.a);
}

void ScenePainter::DrawFramed(SDL_Texture* texture, const SDL_Rect& target, MaskSize size, SDL_Color color) {
  // The border as four strips, the solid middle as a plain fill: big panels
  // then blend only their edges.
  const int bx = size.borderX, by = size.borderY, w = target.w, h = target.h;
  // For 100x60 with borders of 10 these are two strips of 100x10 and two of 10x40. They do not
  // overlap, so no edge pixel is blended twice.
  const SDL_Rect strips[4] = {{0, 0, w, by}, {0, h - by, w, by}, {0, by, bx, h - 2 * by}, {w - bx, by, bx, h - 2 * by}};
  // An earlier faded draw of the same texture may have left a lower alpha on it.
  SDL_SetTextureAlphaMod(texture, 255);
  for (const SDL_Rect& strip : strips) {
    const SDL_Rect to{target.x + strip.x, target.y + strip.y, strip.w, strip.h};
    SDL_RenderCopy(renderer_, texture, &strip, &to);
  }
  // The rest of the 100x60 example: 80x40 starting at (10, 10).
  const SDL_Rect middle{target.x + bx, target.y + by, w - 2 * bx, h - 2 * by};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  SDL_RenderFillRect(renderer_, &middle);
}

void ScenePainter::DrawText(const ui::Text& text, const Affine& toPixels, float alpha, float canvasScale) {
  const SDL_Color color = Tint(text.color, alpha);
  // The scale check also protects the divisions by canvasScale below.
  if (color.a == 0 || text.text.empty() || canvasScale <= 0) return;
  const Rect box = layout::LocalRect(text.gameObject());
  // Follows the canvas scale alone: size 24 at scale 1.5 is rasterised at 36 pixels. An object's
  // own scale is applied later by toPixels, which stretches the texture.
  int pixelSize = static_cast<int>(std::lround(text.fontSize * canvasScale));
  const TextTextures::Rendered* rendered = texts_.Get(text.text, pixelSize, text.bold, color);
  if (!rendered) return;

  // Too wide: rasterise again at the size that fits rather than squeezing.
  const float boxPixels = box.width * canvasScale;
  if (boxPixels > 0 && static_cast<float>(rendered->width) > boxPixels) {
    // At 36 pixels, a text 300 wide in a box of 200 is redone at 24. Rounding down keeps the new
    // size from exceeding the computed fit.
    pixelSize = static_cast<int>(std::floor(static_cast<float>(pixelSize) * boxPixels /
                                            static_cast<float>(rendered->width)));
    if (pixelSize < 1) return;
    rendered = texts_.Get(text.text, pixelSize, text.bold, color);
    if (!rendered) return;
  }
  // Back to canvas units, because toPixels multiplies by the canvas scale again.
  float width = static_cast<float>(rendered->width) / canvasScale;
  float height = static_cast<float>(rendered->height) / canvasScale;
  if (box.width > 0 && width > box.width) {  // hinting can still overshoot by a pixel
    // The height must change first: the ratio needs the width from before it is cut to the box.
    height *= box.width / width;
    width = box.width;
  }
  // Centred unless the alignment says otherwise; in a box of zero width the text is centred on
  // that point.
  float x = box.x + (box.width - width) / 2;
  if (text.align == ui::Text::Align::Left) x = box.x;
  if (text.align == ui::Text::Align::Right) x = box.x + box.width - width;
  const Rect local{x, box.y + (box.height - height) / 2, width, height};
  DrawTexture(rendered->texture, local, toPixels, color.a);
}

void ScenePainter::Fill(const Rect& local, const Affine& toPixels, SDL_Color color) {
  if (!Upright(toPixels)) return DrawQuad(nullptr, local, toPixels, color);
  const SDL_Rect target = PixelRectOf(local, toPixels);
  // A very thin rectangle can have both edges round to the same pixel, which leaves nothing to
  // draw.
  if (target.w <= 0 || target.h <= 0) return;
  // Opaque fills skip blending: the software renderer then just stores pixels.
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &target);
}

void ScenePainter::DrawTexture(SDL_Texture* texture, const Rect& local, const Affine& toPixels, Uint8 alpha) {
  // White vertices leave the texture's colours unchanged, so just the alpha has an effect.
  if (!Upright(toPixels)) return DrawQuad(texture, local, toPixels, {255, 255, 255, alpha});
  const SDL_Rect target = PixelRectOf(local, toPixels);
  if (target.w <= 0 || target.h <= 0) return;
  // Opaque draws leave the modulation at rest, which keeps the fast blit.
  SDL_SetTextureAlphaMod(texture, alpha);
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

void ScenePainter::DrawQuad(SDL_Texture* texture, const Rect& local, const Affine& toPixels, SDL_Color color) {
  // Top left, top right, bottom right, bottom left: texture rows run down.
  const Vec2 corners[4] = {{local.x, local.y + local.height},
                           {local.x + local.width, local.y + local.height},
                           {local.x + local.width, local.y},
                           {local.x, local.y}};
  // In the same order as corners: v = 0 is the texture's first row and goes with the top edge.
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = toPixels.Apply(corners[i]);
    quad_[static_cast<std::size_t>(i)] = {{p.x, p.y}, color, uv[i]};
  }
  if (texture) {
    // Geometry fades through the vertex colour; the copy path's modulation must not add to it.
    SDL_SetTextureAlphaMod(texture, 255);
  } else {
    // Geometry without a texture uses the renderer's draw blend mode, which the clear or an opaque
    // fill may have left at NONE; a translucent quad would then come out opaque.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, quad_.data(), 4, kQuadIndices, 6);
}

}  // namespace engine::sdl
