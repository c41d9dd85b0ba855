#pragma once
// Texts rendered once per (text, pixel size, weight, colour) and kept in a
// bounded cache, antialiased and already in their colour (an unmodulated copy
// is what a software renderer blends fastest). Numbers are rasterised at the
// size they are shown, not scaled: one font per weight is opened and set to
// each size in turn (a font per size would load the font's tables again for
// every size, a few hundred kilobytes each).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/sdl/font_files.h"
#include "engine/platform/sdl/lru_cache.h"
#include "engine/platform/sdl/sdl_handles.h"

namespace engine::sdl {

class TextTextures {
 public:
  static constexpr std::size_t kTextCapacity = 512;

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // Fonts are looked up on the first text, so a scene without text never
  // pays for it. A missing font is told once in log; texts then stay blank.
  TextTextures(SDL_Renderer* renderer, Log& log);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The rendered text in color (its alpha is ignored), or nullptr (empty
  // text, no font, SDL failure).
  const Rendered* Get(std::string_view text, int pixelSize, bool bold, SDL_Color color = {255, 255, 255, 255});
  // The width Get gives the text, found without drawing it when it is one
  // line: a text too wide for its box is drawn only at the size that fits.
  std::optional<int> Width(std::string_view text, int pixelSize, bool bold, SDL_Color color = {255, 255, 255, 255});
  std::size_t Size() const { return texts_.Size(); }
  // Lets go of the least recently drawn texts beyond the bounds (bytes: a
  // quarter of a window of pixels); between frames only.
  void Trim(std::size_t windowPixels) {
    texts_.SetBudget(windowPixels);
    texts_.Trim();
  }

 private:
  struct TextKey {
    std::string text;
    int pixelSize;
    bool bold;
    Uint32 rgb;
  };
  struct TextProbe {
    std::string_view text;
    int pixelSize;
    bool bold;
    Uint32 rgb;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(const TextKey& key) const { return Hash({key.text, key.pixelSize, key.bold, key.rgb}); }
    std::size_t operator()(const TextProbe& probe) const { return Hash(probe); }
    static std::size_t Hash(const TextProbe& probe);
  };
  struct TextEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.pixelSize == b.pixelSize && a.bold == b.bold && a.rgb == b.rgb &&
             std::string_view(a.text) == std::string_view(b.text);
    }
  };
  struct OpenFont {
    FontPtr font;
    int pixelSize = 0;
  };
  struct Entry {
    TexturePtr texture;
    Rendered rendered;
  };

  // The cache's key for a text as asked for (its size held to the largest
  // drawn); none for what draws nothing (empty text, no size).
  static std::optional<TextProbe> ProbeFor(std::string_view text, int pixelSize, bool bold, SDL_Color color);
  TTF_Font* Font(int pixelSize, bool bold);
  bool EnsureFiles();

  SDL_Renderer* renderer_;
  Log& log_;
  bool ttfReady_ = false;
  bool looked_ = false;
  FontFiles files_;
  OpenFont fonts_[2];  // regular, bold
  LruCache<TextKey, Entry, TextHash, TextEqual> texts_{kTextCapacity};
};

}  // namespace engine::sdl
