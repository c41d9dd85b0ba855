#include "engine/platform/sdl/renderer_choice.h"

#include <string_view>

namespace engine::sdl {

RendererChoice ChooseRenderer(const char* numbricksRenderer, const char* sdlRenderDriver) {
  if (sdlRenderDriver && *sdlRenderDriver) {
    const std::string_view driver(sdlRenderDriver);
    // SDL reads the variable itself when no flags restrict its pick.
    return {0, driver == "software", false, "SDL_RENDER_DRIVER=" + std::string(driver)};
  }
  if (numbricksRenderer && std::string_view(numbricksRenderer) == "accelerated")
    return {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, false, true, "accelerated"};
  return {SDL_RENDERER_SOFTWARE, true, false, "software"};
}

}  // namespace engine::sdl
