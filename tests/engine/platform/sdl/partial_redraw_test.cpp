// Drawing only what changed must leave the window exactly as a full redraw
// would, whatever changed: motion, turning, fading, order, text, removal.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/draw_ops.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"
#include "support/scoped_temp_dir.h"

namespace engine::sdl {
namespace {

// The object number says which thing was drawn and content stands for how it looks. Keeping the
// object and bounds while changing content from 1 to 2 therefore means recoloured in place.
DrawOp Op(std::uint64_t object, SDL_Rect bounds, std::uint64_t content = 1) {
  DrawOp op;
  op.object = object;
  op.bounds = bounds;
  op.content = content;
  return op;
}

// One region must hold the whole rectangle. A rectangle covered jointly by two regions counts as
// missing, which makes this stricter than plain coverage.
bool Contains(const std::vector<SDL_Rect>& regions, SDL_Rect r) {
  for (const SDL_Rect& region : regions) {
    SDL_Rect both;
    if (SDL_IntersectRect(&region, &r, &both) && SDL_RectEquals(&both, &r)) return true;
  }
  return false;
}

TEST(ChangedRegionsTest, CoverWhatAppearedVanishedChangedOrWentOnTop) {
  const SDL_Rect window{0, 0, 1000, 1000};
  const std::vector<DrawOp> before{Op(1, {0, 0, 1000, 1000}), Op(2, {10, 10, 50, 50}), Op(3, {500, 500, 40, 40}),
                                   Op(4, {300, 300, 20, 20})};
  // Comparing a list with itself is the base case: without a difference there must be no region at
  // all, not even an empty rectangle.
  EXPECT_TRUE(ChangedRegions(before, before, window, 6).empty()) << "nothing changed";

  struct Case {
    const char* what;
    std::vector<DrawOp> after;
    std::vector<SDL_Rect> mustCover;
  };
  const Case cases[] = {
      {"moved: old and new place", {before[0], Op(2, {100, 10, 50, 50}), before[2], before[3]},
       {{10, 10, 50, 50}, {100, 10, 50, 50}}},
      {"recoloured in place", {before[0], before[1], Op(3, {500, 500, 40, 40}, 2), before[3]}, {{500, 500, 40, 40}}},
      {"vanished", {before[0], before[1], before[3]}, {{500, 500, 40, 40}}},
      {"appeared", {before[0], before[1], before[2], before[3], Op(5, {700, 700, 10, 10})}, {{700, 700, 10, 10}}},
      {"drawn above what it was beneath", {before[0], before[2], before[1], before[3]}, {{10, 10, 50, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto regions = ChangedRegions(before, c.after, window, 6);
    for (const SDL_Rect& r : c.mustCover) EXPECT_TRUE(Contains(regions, r)) << r.x << "," << r.y;
    // Overlapping regions are counted twice here, so the sum is never less than the area really
    // redrawn. The limit is 250000 pixels, while the moved object needs just two places of 2500
    // each.
    long area = 0;
    for (const SDL_Rect& r : regions) area += long(r.w) * r.h;
    EXPECT_LT(area, 1000L * 1000 / 4) << "the unchanged background is not redrawn";
  }
  // Many scattered changes come back as at most the asked number of regions.
  std::vector<DrawOp> scattered, moved;
  // Each square moves three pixels right and lies 45 pixels from the next along the diagonal.
  // Twenty separate changes against a limit of four mean that regions have to be merged without
  // losing any of the new places.
  for (int i = 0; i < 20; ++i) {
    scattered.push_back(Op(10 + i, {i * 45, i * 45, 10, 10}));
    moved.push_back(Op(10 + i, {i * 45 + 3, i * 45, 10, 10}));
  }
  const auto regions = ChangedRegions(scattered, moved, window, 4);
  EXPECT_LE(regions.size(), 4u);
  for (const DrawOp& op : moved) EXPECT_TRUE(Contains(regions, op.bounds));
}

// The window's pixels as a screenshot shows them.
std::vector<Uint32> Pixels(SdlApp& app, const std::string& path) {
  std::string error;
  // A failed save is recorded but does not stop the helper. If no picture can be loaded it returns
  // an empty vector, which the caller has to check for.
  EXPECT_TRUE(app.SaveScreenshot(path, error)) << error;
  std::vector<Uint32> pixels;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return pixels;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by the pitch, which is in bytes and may be larger than four times the
    // width, so the pointer moves as bytes before it is read as pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    pixels.insert(pixels.end(), row, row + argb->w);
  }
  SDL_FreeSurface(argb);
  return pixels;
}

ui::SpriteRef Disc(int size) {
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = "disc";
  sprite->width = sprite->height = size;
  // The border is half the size, so the four corners take up the entire disc and a sliced picture
  // has no middle of its own to stretch.
  sprite->border = size / 2;
  ui::Sprite::Mask mask(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distances are measured from pixel centres. With size 64, a pixel 31 from the middle gets
      // (32 - 31) * 128 = 128, one at 30 or nearer is clamped to 255, and anything beyond 32 gets
      // 0. The soft edge makes pixels drawn twice or left stale show up in the comparison.
      const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      mask[static_cast<std::size_t>(y * size + x)] =
          static_cast<std::uint8_t>(std::clamp((size / 2.0f - d) * 128.0f, 0.0f, 255.0f));
    }
  sprite->SetMask(std::move(mask));
  return sprite;
}

class PartialRedrawTest : public testing::Test {
 protected:
  // The fixture holds no app, so the driver is chosen here before the test body opens its window.
  PartialRedrawTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  // With both anchors at zero the position of a root object is simply a point on the canvas, and
  // the size is its full extent around that point.
  GameObject& Place(const std::string& name, Vec2 centre, Vec2 size, GameObject* parent = nullptr) {
    GameObject& object = runtime.ActiveScene().CreateObject(name, parent);
    object.rect.SetAnchors({0, 0});
    object.rect.anchoredPosition = centre;
    object.rect.sizeDelta = size;
    return object;
  }
  ui::Image& Picture(const std::string& name, Vec2 centre, Vec2 size, Rgba color, bool sliced) {
    auto& image = Place(name, centre, size).AddComponent<ui::Image>();
    image.color = color;
    image.sprite = disc;
    if (sliced) image.type = ui::Image::Type::Sliced;
    return image;
  }

  MemoryPreferences prefs;
  Runtime runtime{prefs};
  testing_support::ScopedTempDir dir;
  ui::SpriteRef disc = Disc(64);
};

TEST_F(PartialRedrawTest, EveryKindOfChangeLeavesTheFrameAFullRedrawWouldDraw) {
  WindowOptions options;
  options.width = 540;
  // The 1080 by 1920 canvas is halved to fit 540 pixels across, which takes 960 rows and leaves 70
  // for each bar.
  options.height = 1100;  // bars above and below the canvas
  options.offscreen = true;
  SdlApp app(runtime, options);
  Place("Camera", {540, 960}, {10, 10}).AddComponent<ui::Camera>().backgroundColor = Rgba::Hex(0x203040);
  auto& panel = Picture("Panel", {540, 960}, {900, 1400}, Rgba::Hex(0x808890), true);
  // A and B overlap between x 300 and 380, so changing their order later really changes pixels.
  auto& a = Picture("A", {300, 600}, {160, 160}, Rgba::Hex(0xe04040), false);
  auto& b = Picture("B", {380, 650}, {160, 160}, Rgba::Hex(0x40e040), true);
  auto& fill = Place("Fill", {700, 1200}, {200, 120}).AddComponent<ui::Image>();
  fill.color = Rgba::Hex(0x4040e0);
  auto& label = Place("Label", {540, 1500}, {600, 120}).AddComponent<ui::Text>();
  label.text = "12";
  label.fontSize = 80;
  auto& group = b.gameObject().AddComponent<ui::CanvasGroup>();
  (void)panel;

  // The steps run in order on one scene and add up: B is already scaled and faded when it is
  // hidden and shown again. Nothing may use the fill after the step that destroys it, so new steps
  // that need it belong before that one.
  const std::vector<std::pair<const char*, std::function<void()>>> changes{
      {"moved", [&] { a.gameObject().rect.anchoredPosition += Vec2{37.3f, -11.6f}; }},
      {"turned", [&] { a.gameObject().rect.rotation = 17; }},
      {"scaled", [&] { b.gameObject().rect.localScale = {1.3f, 0.7f}; }},
      {"faded", [&] { group.alpha = 0.5f; }},
      {"reordered", [&] { a.gameObject().SetAsLastSibling(); }},
      {"recoloured", [&] { fill.color = Rgba::Hex(0xe0e040); }},
      {"new text", [&] { label.text = "1024"; }},
      {"hidden", [&] { b.gameObject().SetActive(false); }},
      {"shown again", [&] { b.gameObject().SetActive(true); }},
      {"removed", [&] { runtime.ActiveScene().Destroy(fill.gameObject()); }},
      {"nothing", [] {}},
  };
  // One frame is drawn before the first change, so that every step has an earlier picture to build
  // on.
  runtime.Frame(0.016f);
  app.Render();
  const std::string path = (dir.Path() / "shot.png").string();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    runtime.Frame(0.016f);
    app.Render();
    // This shot has to come before RedrawAll. It holds what incremental drawing left in the
    // window; taken afterwards it would compare a full redraw with another full redraw.
    const std::vector<Uint32> partial = Pixels(app, path);
    app.RedrawAll();
    const std::vector<Uint32> full = Pixels(app, path);
    // Equal sizes keep the loop below inside both vectors. The check for emptiness matters as
    // well, since two pictures that failed to load would otherwise agree perfectly.
    ASSERT_EQ(partial.size(), full.size());
    ASSERT_FALSE(full.empty());
    std::size_t differing = 0;
    // Each unequal pair adds one. There is no tolerance, so a single pixel off by one shade fails
    // the step.
    for (std::size_t i = 0; i < full.size(); ++i) differing += partial[i] != full[i];
    EXPECT_EQ(differing, 0u);
  }
}

}  // namespace
}  // namespace engine::sdl
