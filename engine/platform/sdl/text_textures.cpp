/*
 * Turns text into textures through one cache that Get and Width share. Both build a probe with
 * ProbeFor and try the cache first; a miss goes through EnsureFiles, which finds the font files,
 * and Font, which sets the weight's one open font to the size. Get then renders and stores the
 * result, while Width measures a single line without storing anything. Failed renderings are not
 * cached.
 */
#include "engine/platform/sdl/text_textures.h"

#include <algorithm>
#include <functional>

#include "engine/platform/sdl/font_stream.h"

namespace engine::sdl {

namespace {
// Beyond this a text would not fit any window; it also keeps a bad font size
// from asking the rasteriser for gigantic glyphs.
constexpr int kMaxPixelSize = 1024;
}  // namespace

std::size_t TextTextures::TextHash::Hash(const TextProbe& probe) {
  // Doubling the size leaves the low bit for bold: size 20 adds 40 when regular, 41 when bold.
  const std::size_t h = std::hash<std::string_view>{}(probe.text) * 31 + static_cast<std::size_t>(probe.pixelSize) * 2;
  return (h + probe.bold) * 1000003u ^ probe.rgb;
}

TextTextures::TextTextures(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log_.Error(std::string("text: cannot start the font renderer: ") + TTF_GetError());
}

TextTextures::~TextTextures() {
  // Textures and fonts go before the font renderer they came from.
  texts_.Clear();
  for (OpenFont& open : fonts_) open.font.reset();
  // Balances only a TTF_Init that succeeded.
  if (ttfReady_) TTF_Quit();
}

bool TextTextures::EnsureFiles() {
  if (!looked_) {
    // Set before the search, so a missing font is neither looked for nor logged again.
    looked_ = true;
    files_ = FindFontFiles();
    if (!files_.refusedChoice.empty()) log_.Error("text: " + files_.refusedChoice + "; using the usual font");
    if (files_.regular.empty()) log_.Error("text: no font found; set NUMBRICKS_FONT to a .ttf file");
  }
  return ttfReady_ && !files_.regular.empty();
}

// The font returned is shared by every size of its weight: the next call may resize or close it,
// so use it at once and do not keep it.
TTF_Font* TextTextures::Font(int pixelSize, bool bold) {
  OpenFont& open = fonts_[bold ? 1 : 0];
  if (open.font) {
    if (open.pixelSize == pixelSize) return open.font.get();
    if (TTF_SetFontSize(open.font.get(), pixelSize) == 0) {
      open.pixelSize = pixelSize;
      return open.font.get();
    }
    open.font.reset();  // in an unknown state: open it afresh
  }
  const std::string& path = bold ? files_.bold : files_.regular;
  // The 1 hands the stream to SDL_ttf, which closes it with the font, or at once if opening fails.
  FontPtr font(TTF_OpenFontRW(OpenFontStream(path), 1, pixelSize));
  if (!font) {
    log_.Error("text: cannot open " + path + ": " + TTF_GetError());
    return nullptr;
  }
  // With one file for both weights, SDL_ttf thickens the glyphs itself.
  if (bold && files_.bold == files_.regular) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
  TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
  open = {std::move(font), pixelSize};
  return open.font.get();
}

std::optional<TextTextures::TextProbe> TextTextures::ProbeFor(std::string_view text, int pixelSize, bool bold,
                                                                SDL_Color color) {
  if (text.empty() || pixelSize <= 0) return std::nullopt;
  const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
  // Clamping before the lookup lets sizes 1500 and 2000 share the entry for 1024. The probe only
  // views the text, so it must not outlive it.
  return TextProbe{text, std::min(pixelSize, kMaxPixelSize), bold, rgb};
}

std::optional<int> TextTextures::Width(std::string_view text, int pixelSize, bool bold, SDL_Color color) {
  const std::optional<TextProbe> probe = ProbeFor(text, pixelSize, bold, color);
  if (!probe) return std::nullopt;
  if (Entry* hit = texts_.Find(*probe)) return hit->rendered.width;
  // Wrapped lines are laid out by the wrapping renderer alone.
  if (text.find('\n') != std::string_view::npos) {
    const Rendered* rendered = Get(text, pixelSize, bold, color);
    return rendered ? std::optional<int>(rendered->width) : std::nullopt;
  }
  if (!EnsureFiles()) return std::nullopt;
  TTF_Font* font = Font(probe->pixelSize, bold);
  int width = 0, height = 0;
  // SDL_ttf wants a terminated string, which a string_view does not promise, hence the copy.
  if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0) return std::nullopt;
  return width;
}

const TextTextures::Rendered* TextTextures::Get(std::string_view text, int pixelSize, bool bold, SDL_Color color) {
  const std::optional<TextProbe> probe = ProbeFor(text, pixelSize, bold, color);
  if (!probe) return nullptr;
  if (Entry* hit = texts_.Find(*probe)) return &hit->rendered;
  if (!EnsureFiles()) return nullptr;
  TTF_Font* font = Font(probe->pixelSize, bold);
  if (!font) return nullptr;

  const std::string owned(text);
  const SDL_Color opaque{color.r, color.g, color.b, 255};
  // Wrapping at width 0 breaks lines at newlines only.
  SurfacePtr surface(owned.find('\n') == std::string::npos
                         ? TTF_RenderUTF8_Blended(font, owned.c_str(), opaque)
                         : TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), opaque, 0));
  if (!surface) return nullptr;
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  Entry entry{std::move(texture), {}};
  // Moving the texture into the cache keeps its address, so this bare pointer stays good as long
  // as the entry owns it.
  entry.rendered = {entry.texture.get(), surface->w, surface->h};
  const auto cost = static_cast<std::size_t>(entry.rendered.width) * static_cast<std::size_t>(entry.rendered.height) * 4;
  // The stored key needs its own copy of the text, since the caller's may be gone by the next
  // lookup.
  return &texts_.Insert(TextKey{owned, probe->pixelSize, bold, probe->rgb}, std::move(entry), cost).rendered;
}

}  // namespace engine::sdl
