// A rect mask clips its subtree to its rectangle, in drawing and in hit
// tests, nested masks intersect, and partial redraws of clipped things leave
// the window as a full redraw would.

#include "engine/ui/rect_mask.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/ui/camera.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "support/scoped_temp_dir.h"

namespace engine {
namespace {

constexpr Rgba kBackground = Rgba::Hex(0x203040);
constexpr Rgba kHud = Rgba::Hex(0xe0e0e0);
constexpr Rgba kBoard = Rgba::Hex(0x806040);
constexpr Rgba kBrick = Rgba::Hex(0xe04040);
constexpr Rgba kWindow = Rgba::Hex(0x4040e0);
constexpr Rgba kInner = Rgba::Hex(0x40e040);

// A HUD band drawn first; a masked board below it with a brick that enters
// from above, across the HUD; inside the board a masked window on its left
// half whose child reaches past the window's right edge and the board's top.
class RectMaskTest : public ::testing::Test {
 protected:
  RectMaskTest() {
    Box("Camera", {540, 960}, {10, 10}, nullptr, std::nullopt).AddComponent<ui::Camera>().backgroundColor = kBackground;
    hud = &Box("Hud", {540, 1450}, {1080, 300}, nullptr, kHud);
    board = &Box("Board", {540, 800}, {900, 1000}, nullptr, kBoard);  // y 300 .. 1300
    boardMask = &board->AddComponent<ui::RectMask>();
    // Positions inside a parent count from its bottom-left corner. On the
    // canvas the brick spans x 690 .. 890, y 1250 .. 1450: across the board's top.
    brick = &Box("Brick", {700, 1050}, {200, 200}, board, kBrick);
    window = &Box("Window", {225, 500}, {450, 800}, board, kWindow);  // canvas x 90 .. 540, y 400 .. 1200
    window->AddComponent<ui::RectMask>();
    // Canvas x 390 .. 790, y 1000 .. 1400: past the window's right edge and
    // top, and past the board's top.
    inner = &Box("Inner", {500, 800}, {400, 400}, window, kInner);
  }

  GameObject& Box(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent, std::optional<Rgba> color) {
    GameObject& o = runtime.ActiveScene().CreateObject(name, parent);
    o.rect.SetAnchors({0, 0});
    o.rect.anchoredPosition = centre;
    o.rect.sizeDelta = size;
    if (color) o.AddComponent<ui::Image>().color = *color;
    return o;
  }

  struct Probe {
    const char* what;
    Vec2 canvas;
    const GameObject* hit;
    Rgba color;
  };
  // Canvas points; the board covers x 90 .. 990, y 300 .. 1300.
  std::vector<Probe> Probes() const {
    return {
        {"brick inside the board", {790, 1280}, brick, kBrick},
        {"brick above the board, over the HUD", {790, 1380}, hud, kHud},
        {"inner inside the window", {450, 1100}, inner, kInner},
        {"inner past the window's right edge", {600, 1100}, board, kBoard},
        {"inner past the window's top", {450, 1250}, board, kBoard},
        {"window, below inner", {200, 600}, window, kWindow},
    };
  }

  MemoryPreferences prefs;
  Runtime runtime{prefs};
  HeadlessDriver driver{runtime};
  GameObject* hud = nullptr;
  GameObject* board = nullptr;
  ui::RectMask* boardMask = nullptr;
  GameObject* brick = nullptr;
  GameObject* window = nullptr;
  GameObject* inner = nullptr;
};

TEST_F(RectMaskTest, HitTestsMissWhatAMaskClipsAway) {
  driver.Step();
  for (const Probe& p : Probes()) EXPECT_EQ(ui::HitTest(runtime.ActiveScene(), p.canvas), p.hit) << p.what;
  boardMask->SetEnabled(false);
  EXPECT_EQ(ui::HitTest(runtime.ActiveScene(), {790, 1380}), brick) << "an unmasked board lets its brick out";
}

struct Pixel {
  int r, g, b;
  friend bool operator==(Pixel, Pixel) = default;
};

class RectMaskDrawingTest : public RectMaskTest {
 protected:
  RectMaskDrawingTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  std::unique_ptr<sdl::SdlApp> Open(int width, int height) {
    sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    return std::make_unique<sdl::SdlApp>(runtime, options);
  }
  // The window's pixels as a screenshot shows them, row by row.
  std::vector<Pixel> Pixels(sdl::SdlApp& app) {
    const std::string path = (dir.Path() / "shot.png").string();
    std::string error;
    EXPECT_TRUE(app.SaveScreenshot(path, error)) << error;
    std::vector<Pixel> pixels;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return pixels;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
      for (int x = 0; x < argb->w; ++x)
        pixels.push_back({int((row[x] >> 16) & 0xff), int((row[x] >> 8) & 0xff), int(row[x] & 0xff)});
    }
    SDL_FreeSurface(argb);
    return pixels;
  }
  static Pixel Of(Rgba c) { return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))}; }

  testing_support::ScopedTempDir dir;
};

TEST_F(RectMaskDrawingTest, MasksClipDrawingAndNestedMasksIntersect) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{700, 1100}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    auto app = Open(width, height);
    runtime.Frame(0.016f);
    const std::vector<Pixel> pixels = Pixels(*app);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
    for (const Probe& p : Probes()) {
      const Vec2 at = runtime.Screen().ToWindow(p.canvas);
      EXPECT_EQ(pixels[static_cast<std::size_t>(int(at.y) * width + int(at.x))], Of(p.color)) << p.what;
    }
    // Right at the board's top edge: the brick's last row inside, the HUD's first outside.
    const Vec2 edge = runtime.Screen().ToWindow({790, 1300});
    const int row = static_cast<int>(std::lround(edge.y));
    EXPECT_EQ(pixels[static_cast<std::size_t>(row * width + int(edge.x))], Of(kBrick));
    EXPECT_EQ(pixels[static_cast<std::size_t>((row - 1) * width + int(edge.x))], Of(kHud));
  }
}

TEST_F(RectMaskDrawingTest, RedrawingOnlyWhatChangedUnderMasksMatchesAFullRedraw) {
  auto app = Open(540, 1100);
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"brick slides further out", [&] { brick->rect.anchoredPosition.y += 37.3f; }},
      {"brick slides back in", [&] { brick->rect.anchoredPosition.y -= 120; }},
      {"inner turns across the window's edge", [&] { inner->rect.rotation = 20; }},
      {"the window moves, carrying its clip", [&] { window->rect.anchoredPosition += Vec2{61.5f, 33}; }},
      {"the board shrinks", [&] { board->rect.sizeDelta.y -= 150; }},
      {"the mask goes", [&] { boardMask->SetEnabled(false); }},
      {"and comes back", [&] { boardMask->SetEnabled(true); }},
      {"the brick leaves the board whole", [&] { brick->rect.anchoredPosition.y += 900; }},
      {"nothing", [] {}},
  };
  runtime.Frame(0.016f);
  app->Render();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    runtime.Frame(0.016f);
    app->Render();
    const std::vector<Pixel> partial = Pixels(*app);
    app->RedrawAll();
    const std::vector<Pixel> full = Pixels(*app);
    ASSERT_FALSE(full.empty());
    ASSERT_EQ(partial.size(), full.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < full.size(); ++i) differing += !(partial[i] == full[i]);
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
}  // namespace engine
