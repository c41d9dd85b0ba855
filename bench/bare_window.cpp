// The yardstick for start-up and memory: a bare SDL2 + SDL2_ttf window that
// draws a 9 by 9 board of rounded number bricks with the same font and
// renderer settings as the game, and nothing else.
//
// Prints "first-frame-ms N" once the first frame is presented and
// "peak-rss-kb N" before it exits after --seconds S (default 0: at once).

#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Set during static initialisation, before main runs, so the measured time includes SDL start-up,
// font loading and drawing.
const auto kLaunch = std::chrono::steady_clock::now();

// Builds the outline from four quarter arcs of 7 points each, then fills it as a fan of 28
// triangles around the centre. The straight sides come from joining the end of one arc to the
// start of the next. The radius must not exceed half the shorter side, or the arcs would overlap.
void FillRoundedRect(SDL_Renderer* renderer, SDL_FRect r, float radius, SDL_Color c) {
  std::vector<SDL_Vertex> verts;
  const SDL_FPoint centre{r.x + r.w / 2, r.y + r.h / 2};
  const int segments = 6;
  // The order is top right, top left, bottom left, bottom right, matching the angle, which grows
  // by a quarter turn per corner. The sine is subtracted below because y grows downwards in the
  // window.
  const SDL_FPoint corners[4] = {{r.x + r.w - radius, r.y + radius},
                                 {r.x + radius, r.y + radius},
                                 {r.x + radius, r.y + r.h - radius},
                                 {r.x + r.w - radius, r.y + r.h - radius}};
  std::vector<SDL_FPoint> outline;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= segments; ++i) {
      const float a = static_cast<float>(M_PI / 2 * (k + static_cast<float>(i) / segments));
      outline.push_back({corners[k].x + radius * std::cos(a), corners[k].y - radius * std::sin(a)});
    }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const SDL_FPoint& a = outline[i];
    // The modulo joins the last point back to the first and closes the shape.
    const SDL_FPoint& b = outline[(i + 1) % outline.size()];
    verts.push_back({centre, c, {0, 0}});
    verts.push_back({a, c, {0, 0}});
    verts.push_back({b, c, {0, 0}});
  }
  SDL_RenderGeometry(renderer, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // This is the highest resident size so far, not the current one; Linux reports it in kilobytes.
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  int width = 540, height = 960;
  // Stops one short of the end, so a flag always has a following word to read as its value.
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[++i]);
    else if (!std::strcmp(argv[i], "--window") && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) ++i;
  }
  // Both hints must be set before the window and renderer are created, since SDL consults them at
  // that point.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  const char* fontPath = std::getenv("NUMBRICKS_FONT");
  TTF_Font* font = TTF_OpenFont(fontPath ? fontPath : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                height / 40);
  // One check covers all three, as SDL_CreateRenderer simply fails when given a null window.
  if (!window || !renderer || !font) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  // The board spans 90% of the width with a 5% margin on each side: a width of 540 gives cells of
  // 54 starting at x 27.
  const float cell = static_cast<float>(width) * 0.9f / 9;
  const float left = static_cast<float>(width) * 0.05f, top = static_cast<float>(height) * 0.3f;
  SDL_SetRenderDrawColor(renderer, 32, 32, 40, 255);
  SDL_RenderClear(renderer);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      // The exponent runs from 0 to 11, so bricks show 1 to 2048. The shade below follows the same
      // step and peaks at 60 + 15 * 11 = 225, which fits in a Uint8.
      const int number = 1 << ((x + y) % 12);
      const Uint8 shade = static_cast<Uint8>(60 + 15 * ((x + y) % 12));
      SDL_FRect r{left + x * cell + 2, top + y * cell + 2, cell - 4, cell - 4};
      FillRoundedRect(renderer, r, cell * 0.18f, {shade, 120, 200, 255});
      SDL_Surface* text = TTF_RenderUTF8_Blended(font, std::to_string(number).c_str(), {255, 255, 255, 255});
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
      SDL_Rect dst{static_cast<int>(r.x + (r.w - text->w) / 2), static_cast<int>(r.y + (r.h - text->h) / 2), text->w,
                   text->h};
      SDL_RenderCopy(renderer, texture, nullptr, &dst);
      SDL_DestroyTexture(texture);
      // The surface is kept until here because its width and height centre the text in the brick.
      SDL_FreeSurface(text);
    }
  SDL_RenderPresent(renderer);
  const auto firstFrame = std::chrono::steady_clock::now();
  std::printf("first-frame %.1f ms after static start\n", std::chrono::duration<double, std::milli>(firstFrame - kLaunch).count());
  // Output to a pipe is buffered, so without the flush a reader would not see this line until the
  // program ends.
  std::fflush(stdout);
  // With 0 seconds the deadline is already reached and the loop below does not run.
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds * 1000);
  SDL_Event event;
  bool quit = false;
  while (!quit && SDL_GetTicks() < end)
    if (SDL_WaitEventTimeout(&event, 50) && event.type == SDL_QUIT) quit = true;
  std::printf("peak-rss-kb %ld\n", PeakRssKb());
  // The font has to be closed before TTF_Quit shuts down the library that owns its data.
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
