#include "engine/platform/sdl/scene_picture.h"

#include <cstdint>

#include "engine/core/runtime.h"
#include "engine/core/canvas_mapping.h"
#include "engine/platform/sdl/scene_painter.h"

namespace engine::sdl {

namespace {

// Alpha blending rounds down: a layer drawn over an opaque pixel leaves it a
// step or two short of opaque, which an icon would show as faint holes.
constexpr std::uint32_t kOpaqueEnough = 252;

// Blending over a transparent target leaves colour times coverage in the
// colour channels (the first layer's edge is darkened by its own alpha);
// dividing by the alpha gives the straight colour that icon files hold.
void Unpremultiply(SDL_Surface& picture) {
  for (int y = 0; y < picture.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture.pixels) + y * picture.pitch);
    for (int x = 0; x < picture.w; ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t a = pixel >> 24;
      if (a == 0 || a == 255) continue;
      auto straight = [a](std::uint32_t channel) {
        const std::uint32_t value = (channel * 255 + a / 2) / a;
        return value > 255 ? 255u : value;
      };
      const std::uint32_t rgb = (straight((pixel >> 16) & 0xff) << 16) | (straight((pixel >> 8) & 0xff) << 8) |
                                straight(pixel & 0xff);
      row[x] = ((a >= kOpaqueEnough ? 255u : a) << 24) | rgb;
    }
  }
}

}  // namespace

SurfacePtr PaintScenePicture(Runtime& runtime, int width, int height, std::string& error) {
  SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!picture) {
    error = std::string("cannot hold a picture: ") + SDL_GetError();
    return nullptr;
  }
  {
    RendererPtr renderer(SDL_CreateSoftwareRenderer(picture.get()));
    if (!renderer) {
      error = std::string("cannot draw into a picture: ") + SDL_GetError();
      return nullptr;
    }
    // The painter's textures go before their renderer.
    ScenePainter painter(renderer.get(), runtime.GetLog());
    painter.Paint(runtime.ActiveScene(), CanvasMapping(runtime.ReferenceResolution(), width, height));
    SDL_RenderFlush(renderer.get());
  }
  Unpremultiply(*picture);
  return picture;
}

}  // namespace engine::sdl
