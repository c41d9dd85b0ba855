#pragma once
// Which SDL renderer the window gets. Where the only OpenGL is a software
// rasteriser, SDL's software renderer drawing straight into the window
// surface starts several times faster and needs a fraction of the memory of
// a GL renderer, so it is the default. NUMBRICKS_RENDERER=accelerated asks
// for a GPU renderer with vertical sync; SDL_RENDER_DRIVER, when the user sets
// it, names the driver outright and SDL honours it.

#include <SDL.h>

#include <string>

namespace engine::sdl {

struct RendererChoice {
  Uint32 flags = SDL_RENDERER_SOFTWARE;
  // Present the software renderer's pixels straight to the window instead of
  // through an OpenGL texture (hint SDL_HINT_FRAMEBUFFER_ACCELERATION "0").
  bool directFramebuffer = true;
  // The renderer draws through OpenGL, so the window is made for OpenGL from
  // the start: SDL would otherwise make the window again when the renderer
  // starts (in a browser that sizes the canvas's drawing buffer twice, a
  // large share of the start-up).
  bool openGlWindow = false;
  std::string description;
};

// From the values of NUMBRICKS_RENDERER and SDL_RENDER_DRIVER (null: unset).
RendererChoice ChooseRenderer(const char* numbricksRenderer, const char* sdlRenderDriver);

}  // namespace engine::sdl
