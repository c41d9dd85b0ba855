/*
 * Draws a scene through an SDL renderer in two steps: a frame is first recorded as a list of draw
 * ops, then replayed where it differs from the frame before. Record walks the draw items,
 * DrawImage and DrawText turn components into ops, and Push stamps an op with its object, part
 * number and content hash. Paint compares the new list with the previous one, then clears and
 * replays the changed regions. Record sets the current object, part and clip as members, so the
 * drawing methods rely on being called from it. Textures named by ops must outlive the replay, so
 * the caches are trimmed last.
 */
#include "engine/platform/sdl/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/sdl/occlusion.h"
#include "engine/platform/sdl/size_ladder.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/selectable.h"

namespace engine::sdl {

namespace {

constexpr float kEpsilon = 1e-4f;
// Two triangles that share the diagonal from corner 0 to corner 2, in the corner order DrawQuad
// uses.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr int kFrameMinPixels = 64 * 64;

// Clamped before scaling, so a colour outside 0 to 1 cannot wrap around in the byte; 0.5 gives
// 127.5, which rounds to 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(mathf::Clamp01(value) * 255.0f)); }

SDL_Color Tint(Rgba color, float alpha) {
  return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha)};
}

// Unrotated, unmirrored: the rectangle stays a rectangle of whole pixels.
bool Upright(const Affine& m) { return std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon && m.a > 0 && m.d < 0; }

// The whole-pixel rectangle a local rectangle covers when upright: edges are
// rounded, not the size, so neighbours meet without gaps or overlaps.
SDL_Rect PixelRectOf(const Rect& local, const Affine& m) {
  // Local y runs up and pixel y runs down, so the top left corner is the one at y + height. With
  // edges at 0.4 and 10.6 the rectangle spans 0 to 11, and a neighbour starting at 10.6 begins at
  // 11 too.
  const Vec2 topLeft = m.Apply({local.x, local.y + local.height});
  const Vec2 bottomRight = m.Apply({local.x + local.width, local.y});
  const int x0 = static_cast<int>(std::lround(topLeft.x));
  const int y0 = static_cast<int>(std::lround(topLeft.y));
  return {x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0, static_cast<int>(std::lround(bottomRight.y)) - y0};
}

// How many pixels one local unit covers along that axis. The length of the column gives this under
// rotation as well, where the single entries would not.
float ColumnLength(const Affine& m, int column) { return column == 0 ? std::hypot(m.a, m.b) : std::hypot(m.c, m.d); }

Rect FitAspect(const Rect& r, const ui::Sprite& sprite) {
  if (sprite.width <= 0 || sprite.height <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
  // The box is wider than the sprite: keep the height and centre a narrower picture. A square
  // sprite in a 200 by 100 box becomes 100 wide, moved right by 50.
  if (r.width / r.height > aspect) {
    const float width = r.height * aspect;
    return {r.x + (r.width - width) / 2, r.y, width, r.height};
  }
  const float height = r.width / aspect;
  return {r.x, r.y + (r.height - height) / 2, r.width, height};
}

SDL_Rect QuadBounds(const std::array<SDL_Vertex, 4>& quad) {
  float minX = quad[0].position.x, maxX = minX, minY = quad[0].position.y, maxY = minY;
  for (const SDL_Vertex& v : quad) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  // A pixel of margin for the rasteriser's rounding.
  const int x0 = static_cast<int>(std::floor(minX)) - 1, y0 = static_cast<int>(std::floor(minY)) - 1;
  // Edges at 10.2 and 20.5 give x0 = 9 and a right edge of 22, so a width of 13. Bounds that are
  // too small would leave stale pixels after a partial redraw.
  return {x0, y0, static_cast<int>(std::ceil(maxX)) + 1 - x0, static_cast<int>(std::ceil(maxY)) + 1 - y0};
}

// Names what a texture shows, without using the texture pointer. Alpha is fixed at 255 here
// because it is applied at replay and enters the hash through the op's colour. The casts to Uint32
// keep a negative height or borderY from spilling into the upper half.
std::uint64_t SpriteIdentity(const ui::Sprite& sprite, MaskSize size, SDL_Color color) {
  return ContentHash()
      .Add(reinterpret_cast<std::uintptr_t>(&sprite))
      .Add(std::hash<std::string>()(sprite.name))
      .Add((static_cast<std::uint64_t>(static_cast<Uint32>(size.width)) << 32) | static_cast<Uint32>(size.height))
      .Add((static_cast<std::uint64_t>(static_cast<Uint32>(size.borderX)) << 32) | static_cast<Uint32>(size.borderY))
      .Add(SDL_Color{color.r, color.g, color.b, 255})
      .Value();
}

std::uint64_t TextIdentity(const std::string& text, int pixelSize, bool bold, SDL_Color color) {
  // Doubling the size leaves the lowest bit for bold: size 24 gives 48 when regular and 49 when
  // bold.
  return ContentHash()
      .Add(std::hash<std::string>()(text))
      .Add(static_cast<std::uint64_t>(pixelSize) * 2 + (bold ? 1 : 0))
      .Add(SDL_Color{color.r, color.g, color.b, 255})
      .Value();
}

bool Covers(const SDL_Rect& outer, int width, int height) {
  return outer.x <= 0 && outer.y <= 0 && outer.x + outer.w >= width && outer.y + outer.h >= height;
}

}  // namespace

ScenePainter::ScenePainter(SDL_Renderer* renderer, Log& log, bool scalesTextures)
    : renderer_(renderer), scalesTextures_(scalesTextures), sprites_(renderer), texts_(renderer, log) {}

// The first enabled camera in draw order decides, even if later items have cameras of their own.
Rgba ScenePainter::ClearColor(const std::vector<ui::DrawItem>& items) {
  for (const auto& item : items)
    if (auto* camera = item.object->GetComponent<ui::Camera>(); camera && camera->Enabled())
      return camera->backgroundColor;
  return kNoCameraColor;
}

// Returns the regions that were repainted, which is an empty list when nothing changed. keepsFrame
// must be true only if the target still holds the pixels of the last Paint, since everything
// outside the regions is left as it is.
std::vector<SDL_Rect> ScenePainter::Paint(const Scene& scene, const CanvasMapping& mapping, bool keepsFrame) {
  sprites_.DropDead();
  const std::vector<ui::DrawItem> items = ui::DrawOrder(scene);
  const SDL_Color clear = Tint(ClearColor(items), 1);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const SDL_Rect window{0, 0, width, height};
  const PixelRect view = mapping.Viewport();
  const SDL_Rect viewport{view.x, view.y, view.width, view.height};

  Record(items, mapping);
  // A cache that filled up may have let go of a texture an earlier op still
  // names: draw this frame as it is recorded instead.
  const bool cachesFull = sprites_.Size() >= SpriteTextures::kCapacity || texts_.Size() >= TextTextures::kTextCapacity;
  // The op comparison sees neither the clear colour nor the mapping of empty areas, so a change in
  // these, or in the output size, has to force a full redraw.
  const bool sameFrame = keepsFrame && previousValid_ && !cachesFull && width == previousWidth_ &&
                         height == previousHeight_ && view == previousView_ && clear.r == previousClear_.r &&
                         clear.g == previousClear_.g && clear.b == previousClear_.b && clear.a == previousClear_.a;
  std::vector<SDL_Rect> regions;
  if (sameFrame) {
    regions = ChangedRegions(previous_, ops_, window, kMaxRegions);
    CoverClipSensitive(regions, ops_, window);
    long area = 0;
    // Overlapping regions count twice here, which can only tip the choice towards a full redraw.
    for (const SDL_Rect& r : regions) area += static_cast<long>(r.w) * r.h;
    if (area > static_cast<long>(kFullShare * static_cast<float>(width) * static_cast<float>(height)))
      regions = {window};
  } else {
    regions = {window};
  }
  const bool fullRedraw = regions.size() == 1 && Covers(regions[0], width, height);
  if (fullRedraw) ++fullRedraws_;
  // A small redraw has little under its covers to spare.
  const Occlusion occlusion = fullRedraw ? FindOcclusion(ops_) : Occlusion{};

  for (const SDL_Rect& region : regions) {
    const bool full = Covers(region, width, height);
    SDL_Rect clip;
    const bool inView = SDL_IntersectRect(&region, &viewport, &clip);
    // An opaque fill over all of the region hides what is drawn before it
    // there, the clear included: a screen's background spares a pass over
    // every pixel.
    const std::optional<std::size_t> cover = inView ? OpaqueCover(ops_, clip) : std::nullopt;
    // The clear can be skipped only when the cover fills the whole region. If the region reaches
    // past the viewport, clip is smaller than region and the strip outside still needs the clear
    // colour. Without a cover the first test decides.
    if (!cover || !SDL_RectEquals(&clip, &region)) Clear(clear, full ? nullptr : &region);
    if (!inView) continue;
    // Must come after Clear, which removes the renderer's clip.
    SDL_RenderSetClipRect(renderer_, &clip);
    bool narrowed = false;  // the renderer's clip is a mask's, not the region's
    // Starts at the covering op itself, as it paints over everything recorded before it in this
    // clip.
    for (std::size_t i = cover.value_or(0); i < ops_.size(); ++i) {
      const DrawOp& op = ops_[i];
      // Ops outside the clip are skipped only on partial redraws; on a full one the test is left
      // out. For a partial redraw occlusion is empty, so Hidden and Split answer false.
      if (occlusion.Hidden(i) || (!full && !SDL_HasIntersection(&op.bounds, &clip))) continue;
      if (op.clipped) {
        SDL_Rect masked;
        if (!SDL_IntersectRect(&clip, &op.clip, &masked)) continue;
        SDL_RenderSetClipRect(renderer_, &masked);
        narrowed = true;
      } else if (narrowed) {
        // The clip is put back only after a masked op, so a run of unmasked ops makes no extra
        // renderer calls.
        SDL_RenderSetClipRect(renderer_, &clip);
        narrowed = false;
      }
      if (!occlusion.Split(i)) {
        Replay(op);
        continue;
      }
      // Works on a copy, because ops_ becomes the list the next frame is compared with and must
      // keep the fill's full target.
      DrawOp part = op;
      for (const SDL_Rect& showing : occlusion.showing[i]) {
        part.target = showing;
        Replay(part);
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);

  // Swapping lets both vectors keep their storage from frame to frame.
  previous_.swap(ops_);
  ops_.clear();
  // Pictures that were not sized this frame drop out of the table, so they count as new when they
  // return.
  lastSizes_.swap(sizes_);
  sizes_.clear();
  // Only now, with the frame drawn, may the caches let textures go.
  const auto windowPixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  sprites_.Trim(windowPixels);
  texts_.Trim(windowPixels);
  // After a frame with full caches the next one is drawn whole, whatever the comparison would have
  // said.
  previousValid_ = !cachesFull;
  previousClear_ = clear;
  previousView_ = view;
  previousWidth_ = width;
  previousHeight_ = height;
  return regions;
}

void ScenePainter::Clear(SDL_Color color, const SDL_Rect* area) {
  // SDL_RenderFillRect obeys the clip rectangle, so the one left by the previous region has to go
  // first.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // The camera's alpha too: a target with an alpha channel (a picture in
  // memory) stays transparent where nothing is drawn; a window has none.
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  if (area) SDL_RenderFillRect(renderer_, area);
  else SDL_RenderClear(renderer_);
}

void ScenePainter::Record(const std::vector<ui::DrawItem>& items, const CanvasMapping& mapping) {
  ops_.clear();
  for (const auto& item : items) {
    if (item.alpha <= 0) continue;
    const Affine toPixels = mapping.ToWindowTransform().Then(layout::LocalToWorld(*item.object));
    // Push and TextureSize read these members, so they must be set before any drawing call for
    // this item.
    currentObject_ = item.object->InstanceId();
    currentClipped_ = item.clipped;
    // Rounded as graphics are, so a brick that fills its masked board exactly
    // loses no pixel row at the edges.
    if (item.clipped) currentClip_ = PixelRectOf(item.clip, mapping.ToWindowTransform());
    if (item.clipped && (currentClip_.w <= 0 || currentClip_.h <= 0)) continue;  // clipped away whole
    // A control's own face shows its hover and pressed state.
    const auto* control = item.object->GetComponent<ui::Selectable>();
    std::uint32_t index = 0;
    for (const auto& component : item.object->Components()) {
      // Component 0 numbers its ops from 0, component 1 from 8, component 2 from 16. The index
      // advances for disabled components too, so switching one off does not renumber those after
      // it, and their ops still match the previous frame's.
      currentPart_ = index++ * 8;
      if (!component->Enabled()) continue;
      if (auto* image = dynamic_cast<const ui::Image*>(component.get()))
        DrawImage(*image, toPixels, item.alpha, control);
      else if (auto* text = dynamic_cast<const ui::Text*>(component.get()))
        DrawText(*text, toPixels, item.alpha, mapping.Scale());
    }
  }
}

// Completes a recorded op and appends it. Callers fill in kind, geometry, colour and bounds, and
// put the picture's identity in content; the hash made here folds in the placement and replaces
// it.
void ScenePainter::Push(DrawOp op) {
  op.object = currentObject_;
  // Counted before the clip test, so a piece that is clipped away still uses up its number and
  // later pieces keep theirs.
  op.part = currentPart_++;
  if (currentClipped_) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&op.bounds, &currentClip_, &inside)) return;  // nothing of it shows
    // Only the bounds shrink to the mask. The target stays whole, since a smaller target would
    // squeeze the texture instead of cutting it; Paint cuts with the renderer's clip.
    op.bounds = inside;
    op.clipped = true;
    op.clip = currentClip_;
  }
  ContentHash hash;
  hash.Add(op.content).Add(static_cast<std::uint64_t>(op.kind)).Add(op.color).Add(op.blend ? 1 : 0);
  if (op.clipped) hash.Add(op.clip);
  // A quad is placed by its corners and leaves target unset, so the corners are hashed in its
  // place.
  if (op.kind == DrawOp::Kind::Geometry) {
    for (const SDL_Vertex& v : op.quad) hash.AddFloat(v.position.x).AddFloat(v.position.y);
  } else {
    hash.Add(op.target);
    if (op.hasSource) hash.Add(op.source);
  }
  op.content = hash.Value();
  ops_.push_back(op);
}

void ScenePainter::Replay(const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::Kind::Fill:
      // Opaque fills skip blending: the software renderer then just stores pixels.
      SDL_SetRenderDrawBlendMode(renderer_, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      // Takes effect together with the blend mode above; both are renderer state that other ops
      // and Clear overwrite, so they are set again for every fill.
      SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
      SDL_RenderFillRect(renderer_, &op.target);
      break;
    case DrawOp::Kind::Copy:
      // Opaque draws leave the modulation at rest, which keeps the fast blit.
      SDL_SetTextureAlphaMod(op.texture, op.color.a);
      SDL_RenderCopy(renderer_, op.texture, op.hasSource ? &op.source : nullptr, &op.target);
      break;
    case DrawOp::Kind::Geometry:
      if (op.texture) {
        // Geometry fades through the vertex colour; the copy path's modulation must not add to it.
        SDL_SetTextureAlphaMod(op.texture, 255);
      } else {
        // Without a texture, geometry blends by the renderer's draw mode, which an opaque fill may
        // have left at none.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      }
      SDL_RenderGeometry(renderer_, op.texture, op.quad.data(), 4, kQuadIndices, 6);
      break;
  }
}

void ScenePainter::DrawImage(const ui::Image& image, const Affine& toPixels, float alpha,
                             const ui::Selectable* control) {
  const SDL_Color color = Tint(control ? control->StateColor(image.color) : image.color, alpha);
  // A fully transparent image records no op, so fading one out shows up as an op missing from the
  // list.
  if (color.a == 0) return;
  Rect local = layout::LocalRect(image.gameObject());
  if (local.width <= 0 || local.height <= 0) return;
  if (!image.sprite) return Fill(local, toPixels, color);

  const ui::Sprite& sprite = *image.sprite;
  const bool sliced = image.type == ui::Image::Type::Sliced && sprite.border > 0;
  // A sliced image always fills its box; preserveAspect has no effect on it.
  if (!sliced && image.preserveAspect) local = FitAspect(local, sprite);

  MaskSize size;
  if (Upright(toPixels)) {
    // Takes the size from the same rounding that places the picture, so the texture can match its
    // target pixel for pixel.
    const SDL_Rect target = PixelRectOf(local, toPixels);
    size.width = target.w;
    size.height = target.h;
  } else {
    size.width = static_cast<int>(std::lround(local.width * ColumnLength(toPixels, 0)));
    size.height = static_cast<int>(std::lround(local.height * ColumnLength(toPixels, 1)));
  }
  if (sliced) {
    // The border is in local units, so it follows the canvas and object scale.
    size.borderX = static_cast<int>(std::lround(static_cast<float>(sprite.border) * ColumnLength(toPixels, 0)));
    size.borderY = static_cast<int>(std::lround(static_cast<float>(sprite.border) * ColumnLength(toPixels, 1)));
  }
  // Framing needs whole-pixel rectangles, so turned or mirrored images skip it. When either axis
  // has no plan, or the texture does not fit the plan, the code falls through to one texture for
  // the whole picture.
  if (sliced && Upright(toPixels)) {
    const auto x = PlanFrameAxis(sprite.width, sprite.border, size.width, size.borderX);
    const auto y = PlanFrameAxis(sprite.height, sprite.border, size.height, size.borderY);
    // A small picture that repeats nothing costs less as one copy than as
    // four strips and a fill: each copy has a fixed cost of its own.
    const bool worthFraming = x && y && (x->Repeats() || y->Repeats() || size.width * size.height > kFrameMinPixels);
    if (worthFraming) {
      const MaskSize compact{x->Compact(), y->Compact(), size.borderX, size.borderY};
      const SpriteTextures::Drawn framed = sprites_.Get(image.sprite, compact, color);
      if (framed.texture && CanFrame(framed.fit, *x, *y))
        return DrawFramed(framed.texture, SpriteIdentity(sprite, compact, color), PixelRectOf(local, toPixels), *x,
                          *y, color);
    }
  }
  // From here size may differ from the target's; the identity below uses the size really drawn, so
  // a switch of texture size counts as a change.
  size = TextureSize(size);
  const SpriteTextures::Drawn drawn = sprites_.Get(image.sprite, size, color);
  if (!drawn.texture) return;
  DrawTexture(drawn.texture, SpriteIdentity(sprite, size, color), local, toPixels, color.a);
}

// Chooses the texture size for a picture that may be changing size. While it changes, LadderSize
// picks the size and the copy scales it; the exact size returns after kStillFrames unchanged
// frames.
MaskSize ScenePainter::TextureSize(MaskSize exact) {
  if (!scalesTextures_) return exact;
  // DrawImage calls this before its first Push, so currentPart_ is still the component's first
  // number and the key stays the same between frames.
  const std::uint64_t picture = ContentHash().Add(currentObject_).Add(currentPart_).Value();
  // A picture new to the screen is taken to be at rest.
  PictureSize now{exact};
  // A new size sets the count to 0, and each frame with the same size adds one. The cap stops the
  // count at the value where the exact size is used.
  if (const auto last = lastSizes_.find(picture); last != lastSizes_.end())
    now.stillFrames = last->second.size == exact ? std::min(last->second.stillFrames + 1, kStillFrames) : 0;
  sizes_[picture] = now;
  return now.stillFrames < kStillFrames ? LadderSize(exact) : exact;
}

void ScenePainter::DrawFramed(SDL_Texture* texture, std::uint64_t identity, const SDL_Rect& target, const FrameAxis& x,
                              const FrameAxis& y, SDL_Color color) {
  // Big panels then blend only their edges, and their texture stays small
  // whatever their size.
  for (const FramePiece& piece : FramePieces(x, y)) {
    DrawOp op;
    op.kind = DrawOp::Kind::Copy;
    op.texture = texture;
    op.content = identity;
    op.hasSource = true;
    op.source = piece.source;
    op.target = {target.x + piece.target.x, target.y + piece.target.y, piece.target.w, piece.target.h};
    op.bounds = op.target;
    // White with the image's alpha: the texture was requested in the image's colour, and Replay
    // applies only the alpha.
    op.color = {255, 255, 255, color.a};
    Push(op);
  }
  DrawOp middle;
  middle.kind = DrawOp::Kind::Fill;
  // The area inside the caps: a 200 by 100 target with caps of 12 and 10 gets a 176 by 80 fill at
  // offset 12, 10. Being a Fill, it can also hide earlier ops when it is opaque.
  middle.target = {target.x + x.cap, target.y + y.cap, x.size - 2 * x.cap, y.size - 2 * y.cap};
  middle.bounds = middle.target;
  middle.color = color;
  middle.blend = color.a != 255;
  Push(middle);
}

void ScenePainter::DrawText(const ui::Text& text, const Affine& toPixels, float alpha, float canvasScale) {
  const SDL_Color color = Tint(text.color, alpha);
  if (color.a == 0 || text.text.empty() || canvasScale <= 0) return;
  const Rect box = layout::LocalRect(text.gameObject());
  // Only the canvas scale enters the font size. An object's own scale acts later through toPixels,
  // which then stretches the finished texture.
  int pixelSize = static_cast<int>(std::lround(text.fontSize * canvasScale));
  const std::optional<int> naturalWidth = texts_.Width(text.text, pixelSize, text.bold, color);
  if (!naturalWidth) return;

  // Too wide: rasterise at the size that fits rather than squeezing.
  const float boxPixels = box.width * canvasScale;
  if (boxPixels > 0 && static_cast<float>(*naturalWidth) > boxPixels) {
    // Text 300 pixels wide at size 24 in a 200 pixel box is drawn at 24 * 200 / 300 = 16. Rounding
    // down avoids picking a size that is again too wide. A box without width sets no limit.
    pixelSize = static_cast<int>(std::floor(static_cast<float>(pixelSize) * boxPixels /
                                            static_cast<float>(*naturalWidth)));
    if (pixelSize < 1) return;
  }
  const TextTextures::Rendered* rendered = texts_.Get(text.text, pixelSize, text.bold, color);
  if (!rendered) return;
  // Back from pixels to local units, as toPixels applies the canvas scale again: 150 pixels at
  // scale 1.5 are 100 units.
  float width = static_cast<float>(rendered->width) / canvasScale;
  float height = static_cast<float>(rendered->height) / canvasScale;
  if (box.width > 0 && width > box.width) {  // hinting can still overshoot by a pixel
    // The height must be scaled first, while width still holds the old value.
    height *= box.width / width;
    width = box.width;
  }
  // Centred unless the alignment says otherwise; vertically the text is always centred.
  float x = box.x + (box.width - width) / 2;
  if (text.align == ui::Text::Align::Left) x = box.x;
  if (text.align == ui::Text::Align::Right) x = box.x + box.width - width;
  const Rect local{x, box.y + (box.height - height) / 2, width, height};
  DrawTexture(rendered->texture, TextIdentity(text.text, pixelSize, text.bold, color), local, toPixels, color.a);
}

void ScenePainter::Fill(const Rect& local, const Affine& toPixels, SDL_Color color) {
  // Identity 0 is enough without a texture: the colour and corners that Push hashes tell such
  // quads apart.
  if (!Upright(toPixels)) return DrawQuad(nullptr, 0, local, toPixels, color);
  const SDL_Rect target = PixelRectOf(local, toPixels);
  if (target.w <= 0 || target.h <= 0) return;
  DrawOp op;
  op.kind = DrawOp::Kind::Fill;
  op.target = op.bounds = target;
  op.color = color;
  op.blend = color.a != 255;
  Push(op);
}

void ScenePainter::DrawTexture(SDL_Texture* texture, std::uint64_t identity, const Rect& local, const Affine& toPixels,
                               Uint8 alpha) {
  // White corners leave the texture's colours as they are, and their alpha carries the fade.
  if (!Upright(toPixels)) return DrawQuad(texture, identity, local, toPixels, {255, 255, 255, alpha});
  const SDL_Rect target = PixelRectOf(local, toPixels);
  if (target.w <= 0 || target.h <= 0) return;
  int textureWidth = 0, textureHeight = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
  DrawOp op;
  op.kind = DrawOp::Kind::Copy;
  op.texture = texture;
  op.content = identity;
  op.target = op.bounds = target;
  op.color = {255, 255, 255, alpha};
  // A copy at the texture's own size gives the same pixels however it is clipped. A scaled one may
  // not, so it is marked for CoverClipSensitive in Paint.
  op.clipSensitive = textureWidth != target.w || textureHeight != target.h;
  Push(op);
}

void ScenePainter::DrawQuad(SDL_Texture* texture, std::uint64_t identity, const Rect& local, const Affine& toPixels,
                            SDL_Color color) {
  // Top left, top right, bottom right, bottom left: texture rows run down.
  const Vec2 corners[4] = {{local.x, local.y + local.height},
                           {local.x + local.width, local.y + local.height},
                           {local.x + local.width, local.y},
                           {local.x, local.y}};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  DrawOp op;
  op.kind = DrawOp::Kind::Geometry;
  op.texture = texture;
  op.content = identity;
  op.color = color;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = toPixels.Apply(corners[i]);
    // The colour sits in all four corners, so it is even across the quad; Push hashes it once
    // through op.color.
    op.quad[static_cast<std::size_t>(i)] = {{p.x, p.y}, color, uv[i]};
  }
  op.bounds = QuadBounds(op.quad);
  op.clipSensitive = true;
  Push(op);
}

}  // namespace engine::sdl
