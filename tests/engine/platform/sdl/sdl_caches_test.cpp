// The texture caches and the renderer choice, on a software renderer that
// draws into a plain surface (no window needed).

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl/lru_cache.h"
#include "engine/platform/sdl/renderer_choice.h"
#include "engine/platform/sdl/sprite_textures.h"
#include "engine/platform/sdl/text_textures.h"

namespace engine::sdl {
namespace {

class SurfaceRenderer : public testing::Test {
 protected:
  // ASSERT macros cannot be used in a constructor, so a failed renderer shows up as a null
  // Renderer(), which the sprite tests check first.
  SurfaceRenderer()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {}
  SDL_Renderer* Renderer() const { return renderer_.get(); }

 private:
  // Declared before the renderer on purpose: members are destroyed in reverse order, so the
  // renderer goes before the surface it draws into.
  SurfacePtr surface_;
  RendererPtr renderer_;
};

// Makes a fully opaque square with one mask value per pixel, 64 of them for size 8. Each call
// returns a new sprite, so two squares of one size are still different sprites to the cache.
ui::SpriteRef Solid(int size) {
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->width = sprite->height = size;
  sprite->SetMask(ui::Sprite::Mask(static_cast<std::size_t>(size * size), 255));
  return sprite;
}

TEST_F(SurfaceRenderer, SpriteTexturesAreMadeOncePerSizeAndDroppedWithTheirSprite) {
  ASSERT_NE(Renderer(), nullptr) << SDL_GetError();
  SpriteTextures cache(Renderer());
  ui::SpriteRef sprite = Solid(8);
  const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
  SDL_Texture* first = cache.Get(sprite, {20, 10, 0, 0}, red).texture;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache.Get(sprite, {20, 10, 0, 0}, red).texture, first);
  // Only the alpha differs here, so a sprite that fades can go on using one texture.
  EXPECT_EQ(cache.Get(sprite, {20, 10, 0, 0}, SDL_Color{255, 0, 0, 40}).texture, first) << "alpha is not baked in";
  int w = 0, h = 0;
  SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 10);
  EXPECT_NE(cache.Get(sprite, {30, 10, 0, 0}, red).texture, nullptr);
  EXPECT_NE(cache.Get(sprite, {20, 10, 0, 0}, blue).texture, first);
  // The three are red at 20x10, red at 30x10 and blue at 20x10. The repeated lookup and the one
  // with alpha 40 added nothing.
  EXPECT_EQ(cache.Size(), 3u);
  EXPECT_EQ(cache.Get(sprite, {0, 10, 0, 0}, red).texture, nullptr) << "empty size";

  ui::SpriteRef other = Solid(8);
  cache.Get(other, {20, 10, 0, 0}, red);
  // This drops the test's only reference, so the sprite dies only if the cache holds no owning
  // one. Of the four textures, the three made for this sprite must then go.
  sprite.reset();
  cache.DropDead();
  EXPECT_EQ(cache.Size(), 1u) << "only the living sprite's texture stays";
}

TEST_F(SurfaceRenderer, AShapePictureIsDrawnAtTheSizeShownUnlessSliced) {
  ASSERT_NE(Renderer(), nullptr) << SDL_GetError();
  SpriteTextures cache(Renderer());
  std::vector<std::pair<int, int>> drawnAt;
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->width = sprite->height = 96;
  sprite->border = 20;
  // Records each size the sprite is asked to draw. The lambda refers to drawnAt, which is declared
  // before the sprite and so outlives it.
  sprite->SetSizedDrawer([&](int w, int h) {
    drawnAt.emplace_back(w, h);
    return ui::Sprite::Mask(static_cast<std::size_t>(w * h), 255);
  });
  const SDL_Color white{255, 255, 255, 255};
  ASSERT_NE(cache.Get(sprite, {31, 17, 0, 0}, white).texture, nullptr);
  EXPECT_EQ(drawnAt, (std::vector<std::pair<int, int>>{{31, 17}}));
  EXPECT_FALSE(sprite->IsDrawn()) << "the 96-pixel picture was never needed";
  // The borders of 10 make this a sliced request. The drawer is then asked for the sprite's own
  // 96x96, not for the 200x60 being shown.
  ASSERT_NE(cache.Get(sprite, {200, 60, 10, 10}, white).texture, nullptr);
  EXPECT_TRUE(sprite->IsDrawn()) << "a sliced image resizes the picture's own mask";
  EXPECT_EQ(drawnAt.back(), std::make_pair(96, 96));
}

TEST_F(SurfaceRenderer, TextTexturesAreCachedPerTextSizeAndWeight) {
  Log log;
  log.SetEcho(false);
  TextTextures texts(Renderer(), log);
  const auto* small = texts.Get("2048", 20, false);
  if (!small) GTEST_SKIP() << "no font on this machine";
  // Texture and width are copied out, so the later comparisons do not depend on the entry pointer
  // staying valid through more Get calls.
  const SDL_Texture* smallTexture = small->texture;
  const int smallWidth = small->width;
  EXPECT_EQ(texts.Get("2048", 20, false)->texture, smallTexture);
  const auto* large = texts.Get("2048", 40, false);
  ASSERT_NE(large, nullptr);
  // Twice the pixel size should give about twice the width. Asking only for more than one and a
  // half times leaves room for font rounding: a width of 50 must grow beyond 75.
  EXPECT_GT(large->width, smallWidth * 3 / 2);
  ASSERT_NE(texts.Get("2048", 20, true), nullptr);
  // One entry each for 20 regular, 40 regular and 20 bold; the repeated lookup shares the first.
  EXPECT_EQ(texts.Size(), 3u);
  EXPECT_EQ(texts.Get("", 20, false), nullptr);
  EXPECT_EQ(texts.Get("2048", 0, false), nullptr);
}

// A text too wide for its box is measured first and drawn only at the size
// that fits, so the measure must agree with the drawing to the pixel.
TEST_F(SurfaceRenderer, ATextIsMeasuredAsWideAsItIsDrawnWithoutDrawingOneLine) {
  Log log;
  log.SetEcho(false);
  TextTextures texts(Renderer(), log);
  if (!texts.Get("2048", 20, false)) GTEST_SKIP() << "no font on this machine";
  struct Case {
    const char* text;
    int pixelSize;
    bool bold;
    // True where Width has to make the texture to learn the width, as for a text with a line
    // break.
    bool drawnToMeasure;
  };
  const Case cases[] = {
      {"Keys: arrows and Return play, Tab buttons", 15, false, false},
      {"Got it", 20, true, false},
      {"Tap a brick, then a free cell.", 31, false, false},
      {"two\nlines, the wider one second", 18, false, true},
  };
  for (const Case& c : cases) {
    // Textures from earlier cases stay in the cache, so the growth is compared and not the total.
    const std::size_t before = texts.Size();
    const std::optional<int> measured = texts.Width(c.text, c.pixelSize, c.bold);
    ASSERT_TRUE(measured) << c.text;
    EXPECT_EQ(texts.Size(), before + (c.drawnToMeasure ? 1u : 0u)) << c.text;
    // Must come after the measuring: drawing first would put the texture in the cache and hide
    // whether Width had made one.
    const auto* drawn = texts.Get(c.text, c.pixelSize, c.bold);
    ASSERT_NE(drawn, nullptr) << c.text;
    EXPECT_EQ(*measured, drawn->width) << c.text;
    EXPECT_EQ(texts.Width(c.text, c.pixelSize, c.bold), drawn->width) << c.text << " (drawn before)";
  }
  // Nothing to draw gives no width at all, which a caller can tell apart from a width of 0.
  EXPECT_FALSE(texts.Width("", 20, false));
  EXPECT_FALSE(texts.Width("2048", 0, false));
}

TEST(LruCache, DropsTheLeastRecentlyUsedBeyondItsBoundsOnlyWhenTrimmed) {
  LruCache<int, int, std::hash<int>> cache(2);
  cache.Insert(1, 10);
  cache.Insert(2, 20);
  ASSERT_NE(cache.Find(1), nullptr);  // 1 is now the most recent
  // The reference is read again after Trim, so removing another entry must not move or invalidate
  // this one.
  int& kept = cache.Insert(3, 30);
  EXPECT_EQ(cache.Size(), 3u) << "nothing goes while a frame may still use it";
  // From newest to oldest the order is 3, 1, 2, because Find moved 1 forward. So 2 goes, although
  // 1 was inserted before it.
  cache.Trim();
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Find(2), nullptr);
  EXPECT_EQ(kept, 30);
  cache.Insert(3, 33);
  EXPECT_EQ(cache.Size(), 2u) << "replacing keeps one entry";
  EXPECT_EQ(*cache.Find(3), 33);
}

TEST(LruCache, KeepsTheTotalCostWithinItsBudget) {
  // The second bound is a budget for the summed costs, given as the third argument of Insert.
  // Three entries of 4 make 12, over the budget of 10, and dropping the oldest leaves 8. The limit
  // of 100 entries plays no part.
  LruCache<int, int, std::hash<int>> cache(100, 10);
  cache.Insert(1, 1, 4);
  cache.Insert(2, 2, 4);
  cache.Insert(3, 3, 4);
  EXPECT_EQ(cache.TotalCost(), 12u);
  cache.Trim();
  EXPECT_EQ(cache.TotalCost(), 8u);
  EXPECT_EQ(cache.Find(1), nullptr);
  cache.Insert(4, 4, 50);  // alone over the budget: the newest still stays
  // The total is 4 + 4 + 50 = 58. Dropping 2 and 3 still leaves 50, over the budget, yet Trim
  // stops at the last entry.
  cache.Trim();
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(*cache.Find(4), 4);
  // Erasing must take the cost off the total as well, or later trims would count entries that are
  // gone.
  cache.EraseIf([](int, int) { return true; });
  EXPECT_EQ(cache.TotalCost(), 0u);
}

TEST(RendererChoice, SoftwareByDefaultUnlessAskedOtherwise) {
  struct Case {
    const char* numbricks;
    const char* sdl;
    // Zero asks for no particular kind of renderer, which leaves the decision to the driver the
    // user named to SDL.
    Uint32 flags;
    // In the table this goes with software drawing, whether by default or named by the user. An
    // OpenGL window is wanted only when we ask for acceleration ourselves.
    bool direct;
    bool openGlWindow;
  };
  const Case cases[] = {
      {nullptr, nullptr, SDL_RENDERER_SOFTWARE, true, false},
      {"", "", SDL_RENDERER_SOFTWARE, true, false},
      {"something else", nullptr, SDL_RENDERER_SOFTWARE, true, false},
      {"accelerated", nullptr, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, false, true},
      // The user's own driver choice wins over ours; SDL makes the window
      // for the driver it names.
      {"accelerated", "software", 0, true, false},
      {nullptr, "opengl", 0, false, false},
  };
  for (const Case& c : cases) {
    const RendererChoice choice = ChooseRenderer(c.numbricks, c.sdl);
    EXPECT_EQ(choice.flags, c.flags) << (c.numbricks ? c.numbricks : "-") << " / " << (c.sdl ? c.sdl : "-");
    EXPECT_EQ(choice.directFramebuffer, c.direct) << (c.numbricks ? c.numbricks : "-") << " / " << (c.sdl ? c.sdl : "-");
    EXPECT_EQ(choice.openGlWindow, c.openGlWindow) << (c.numbricks ? c.numbricks : "-") << " / " << (c.sdl ? c.sdl : "-");
  }
}

}  // namespace
}  // namespace engine::sdl
