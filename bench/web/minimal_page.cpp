// The floor of the browser stack the game is built on: SDL2 and SDL2_ttf in
// a page that opens a canvas, draws one line of text and stops. The web
// bench loads it beside the game to tell the stack's cost from the game's.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

namespace {

constexpr int kFontSize = 48;

EM_JS(void, ShowFirstFrame, (), {
  window.numbricksFirstFrameMs = performance.now();
  document.documentElement.dataset.started = "1";
});

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("minimal", 0, 0, 390, 844, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  TTF_Font* font = TTF_OpenFont("/fonts/regular.ttf", kFontSize);
  if (!window || !renderer || !font) return 1;
  SDL_SetRenderDrawColor(renderer, 0xf5, 0xf5, 0xf5, 0xff);
  SDL_RenderClear(renderer);
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Numbricks 2048", SDL_Color{0x33, 0x33, 0x33, 0xff});
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  const SDL_Rect where{40, 40, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  ShowFirstFrame();
  return 0;
}
