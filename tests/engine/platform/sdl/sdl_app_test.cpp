/*
 * Runs a whole SDL application on an offscreen window and checks it from outside, by its pixels
 * and by the input it passes on. Drawing tests place objects in the runtime's scene, open the app,
 * save a screenshot, load it back and compare pixels at points converted from canvas to window
 * coordinates. Input tests push SDL events, pump them through the app, and read the result from
 * the pointer queue, a button or the key state. The fixture owns the runtime and sets the video
 * driver, so the app is opened later and, being local to each test, goes away first. Key and focus
 * changes need ApplyKeys after pumping before they can be observed.
 */
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "support/scoped_temp_dir.h"

namespace engine::sdl {
namespace {

constexpr Rgba kBackground = Rgba::Hex(0x203040);

struct Pixel {
  int r, g, b;
};

// Channels go from 0..1 to 0..255 with rounding, so 0.5 becomes 128. Alpha is dropped: for a
// translucent picture the caller has to work out the blended colour first.
Pixel Expected(Rgba c) { return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))}; }

// A coverage mask with rounded corners of the given radius, like the bricks'.
ui::SpriteRef RoundedSprite(int size, int radius) {
  auto sprite = std::make_shared<ui::Sprite>();
  sprite->name = "rounded";
  sprite->width = sprite->height = size;
  sprite->border = radius;
  ui::Sprite::Mask mask(static_cast<std::size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Clamping finds the nearest point of the inner square, 24 to 40 for size 64 and radius 24.
      // Pixel (0, 0) is about 33.2 away from it and stays empty; pixel (0, 32) is 23.5 away and is
      // filled. Along the straight sides one of the two distances is zero, so just the corners are
      // rounded.
      const float cx = std::clamp(x + 0.5f, float(radius), float(size - radius));
      const float cy = std::clamp(y + 0.5f, float(radius), float(size - radius));
      const bool inside = std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= float(radius);
      mask[static_cast<std::size_t>(y * size + x)] = inside ? 255 : 0;
    }
  sprite->SetMask(std::move(mask));
  return sprite;
}

// A screenshot loaded back, read in canvas coordinates through the app's mapping.
class Shot {
 public:
  // The picture is converted to one known pixel format, because At takes the channels apart by
  // fixed shifts. If loading fails the pointer stays null, so Loaded must be checked before the
  // size or a pixel is asked for.
  Shot(const std::string& path) : surface_(nullptr) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  // SDL accepts a null surface here, so a shot that never loaded needs no special case.
  ~Shot() { SDL_FreeSurface(surface_); }
  bool Loaded() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }
  // Takes window pixels, not canvas units, and does no range check; callers keep x and y within
  // Width and Height.
  Pixel At(int x, int y) const {
    // The pitch counts bytes, so the row is found through a byte pointer before x selects a 32-bit
    // pixel in it.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    return {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
  }

 private:
  SDL_Surface* surface_;
};

// Each channel may differ by the tolerance on its own. The default of 4 leaves room for rounding
// in blending, and the result carries both colours, so a failure tells what was drawn instead.
testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance = 4) {
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got (" << actual.r << "," << actual.g << "," << actual.b << "), want ("
                                     << expected.r << "," << expected.g << "," << expected.b << ")";
}

class SdlAppTest : public testing::Test {
 protected:
  // This has to happen before Open, since SDL reads the variable when its video system starts.
  SdlAppTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

  // The app works on the fixture's runtime, so objects placed before or after opening belong to
  // the same scene.
  std::unique_ptr<SdlApp> Open(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    return std::make_unique<SdlApp>(runtime, options);
  }

  // A root object centred on a canvas point.
  GameObject& Place(const std::string& name, Vec2 centre, Vec2 size) {
    GameObject& object = runtime.ActiveScene().CreateObject(name);
    object.rect.SetAnchors({0, 0});
    object.rect.anchoredPosition = centre;
    object.rect.sizeDelta = size;
    return object;
  }
  ui::Image& Fill(const std::string& name, Vec2 centre, Vec2 size, Rgba color) {
    auto& image = Place(name, centre, size).AddComponent<ui::Image>();
    image.color = color;
    return image;
  }
  ui::Text& Label(const std::string& name, Vec2 centre, Vec2 size, const std::string& content) {
    auto& text = Place(name, centre, size).AddComponent<ui::Text>();
    text.text = content;
    text.fontSize = 80;
    text.bold = true;
    return text;
  }
  void AddCamera() { Place("Camera", {540, 960}, {10, 10}).AddComponent<ui::Camera>().backgroundColor = kBackground; }

  // Each call overwrites the same file. An earlier Shot stays valid, because it keeps its own
  // pixels in memory. A failed save is recorded and the test goes on, which is why callers still
  // check Loaded.
  Shot Screenshot(SdlApp& app) {
    std::string error;
    const std::string path = (dir.Path() / "shot.png").string();
    EXPECT_TRUE(app.SaveScreenshot(path, error)) << error;
    return Shot(path);
  }

  MemoryPreferences prefs;
  Runtime runtime{prefs};
  testing_support::ScopedTempDir dir;
};

struct Probe {
  const char* what;
  Vec2 canvas;
  Rgba color;
};

class SdlAppScreenshot : public SdlAppTest, public testing::WithParamInterface<std::pair<int, int>> {};

// The same scene in a window of the canvas's shape, a taller one (bars above
// and below) and a wider one (bars left and right): every probe is placed
// through the app's own canvas mapping.
TEST_P(SdlAppScreenshot, DrawsTheSceneWhereTheMappingSaysAndClearsTheBars) {
  // All three windows give a scale of one half. At 540 by 960 the canvas fills the window, at 540
  // by 1200 there are bars of 120 pixels above and below, and at 800 by 960 bars of 130 pixels at
  // the sides.
  const auto [width, height] = GetParam();
  AddCamera();
  const Rgba blue = Rgba::Hex(0x0000ff), green = Rgba::Hex(0x00ff00), yellow = Rgba::Hex(0xffff00);
  const Rgba red = Rgba::Hex(0xff0000), white = Rgba::Hex(0xffffff);
  Fill("Blue", {200, 1700}, {240, 160}, blue);
  auto& sliced = Fill("Sliced", {700, 1400}, {400, 300}, green);
  sliced.sprite = RoundedSprite(64, 24);
  sliced.type = ui::Image::Type::Sliced;
  auto& stretched = Fill("Stretched", {700, 1000}, {400, 300}, green);
  // The same sprite without slicing is stretched from 64 to 400 by 300, so its corners grow to 150
  // by 112.5 units. A point 30 units in from both edges then falls outside the curve, while in the
  // sliced picture it is filled.
  stretched.sprite = sliced.sprite;
  // Half the diagonal of a 200 square is about 141. The tip probe at 125 is therefore inside, and
  // the probe at (90, 90) is outside because 90 + 90 is more than 141.
  Fill("Diamond", {300, 900}, {200, 200}, yellow).gameObject().rect.rotation = 45;
  Fill("Faded", {800, 500}, {200, 200}, white).gameObject().AddComponent<ui::CanvasGroup>().alpha = 0.5f;
  // Drawn on top although created first: its canvas sorts higher.
  Fill("Front", {250, 300}, {160, 160}, red).gameObject().AddComponent<ui::Canvas>().sortingOrder = 2;
  // Back is 200 wide and Front 160, which leaves a rim of 20 units. The probe 90 units from the
  // shared centre falls in that rim and must be blue.
  Fill("Back", {250, 300}, {200, 200}, blue);
  // Reaches past the canvas's bottom edge, where a bar may be.
  Fill("Spill", {540, 0}, {300, 400}, white);

  auto app = Open(width, height);
  Shot shot = Screenshot(*app);
  ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
  ASSERT_EQ(shot.Width(), app->PixelWidth());
  ASSERT_EQ(shot.Height(), app->PixelHeight());

  // White at half alpha over the camera's colour is the midpoint of the two, the value a correct
  // blend should reach within the tolerance.
  const Rgba halfWhite = Rgba::Lerp(kBackground, white, 0.5f);
  const Probe probes[] = {
      {"plain image", {200, 1700}, blue},
      {"plain image edge, inside", {200 - 110, 1700 + 70}, blue},
      {"just outside the plain image", {200 - 130, 1700}, kBackground},
      {"sliced sprite middle", {700, 1400}, green},
      {"sliced sprite rounded-off corner", {500 + 3, 1250 + 3}, kBackground},
      {"sliced sprite keeps small corners", {500 + 30, 1250 + 30}, green},
      {"sliced sprite straight edge", {500 + 4, 1400}, green},
      {"stretched sprite middle", {700, 1000}, green},
      {"stretched sprite has wide corners", {500 + 30, 850 + 30}, kBackground},
      {"rotated square centre", {300, 900}, yellow},
      {"rotated square tip", {300 + 125, 900}, yellow},
      {"outside the rotated square's corner", {300 + 90, 900 + 90}, kBackground},
      {"canvas group half alpha", {800, 500}, halfWhite},
      {"higher sorting order on top", {250, 300}, red},
      {"lower sorting order around it", {250 + 90, 300}, blue},
      {"empty canvas shows the camera", {900, 1800}, kBackground},
      {"image inside the canvas", {540, 20}, white},
  };
  for (const Probe& probe : probes) {
    // Truncating picks the pixel that contains the mapped point. The mapping also turns y around,
    // so the probes can be written in canvas units with y upward.
    const Vec2 p = app->CanvasToWindow(probe.canvas);
    EXPECT_TRUE(Near(shot.At(int(p.x), int(p.y)), Expected(probe.color))) << probe.what;
  }

  // The bars: outside the canvas's bottom-left and top-right corners.
  const Vec2 bottomLeft = app->CanvasToWindow({0, 0});
  const Vec2 topRight = app->CanvasToWindow({1080, 1920});
  // A canvas that reaches the bottom leaves no bar to look at. The margin of two pixels keeps a
  // rounding error from being taken for one: 1080 is below 1198 in the tall window, but 960 is not
  // below 958 in the plain one.
  if (bottomLeft.y < float(shot.Height()) - 2) {
    EXPECT_TRUE(Near(shot.At(shot.Width() / 2, shot.Height() - 1), Expected(kBackground))) << "bottom bar";
    EXPECT_TRUE(Near(shot.At(shot.Width() / 2, int(topRight.y) / 2), Expected(kBackground))) << "top bar";
  }
  if (bottomLeft.x > 2) {
    EXPECT_TRUE(Near(shot.At(int(bottomLeft.x) / 2, shot.Height() - 10), Expected(kBackground))) << "left bar";
    EXPECT_TRUE(Near(shot.At(shot.Width() - 1, 10), Expected(kBackground))) << "right bar";
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, SdlAppScreenshot,
                         testing::Values(std::pair{540, 960}, std::pair{540, 1200}, std::pair{800, 960}));

// A screen-wide background is drawn over the clear: what lies beneath an
// opaque one is hidden, beneath a translucent one it shows through, and the
// bars around the canvas keep the camera's colour either way.
class SdlAppBackground : public SdlAppTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SdlAppBackground, ATranslucentBackgroundShowsWhatLiesBeneathAndTheBarsStayClear) {
  const auto [width, height] = GetParam();
  AddCamera();
  const Rgba red = Rgba::Hex(0xff0000), green = Rgba::Hex(0x00ff00);
  // Creation order is drawing order here: red at the bottom, the veil across the whole canvas, the
  // green patch last.
  Fill("Under", {540, 960}, {1080, 1920}, red);
  Rgba veil = Rgba::Hex(0xffffff);
  veil.a = 0.5f;
  auto& top = Fill("Veil", {540, 960}, {1080, 1920}, veil);
  Fill("Patch", {540, 1500}, {1080, 400}, green);
  auto app = Open(width, height);

  // Takes a fresh screenshot on every call, so it sees the window as it is at that moment. The bar
  // is checked when the window has one, which is the 540 by 1200 case.
  const auto expectAt = [&](Vec2 canvas, Rgba color, const char* what) {
    Shot shot = Screenshot(*app);
    ASSERT_TRUE(shot.Loaded());
    const Vec2 p = app->CanvasToWindow(canvas);
    EXPECT_TRUE(Near(shot.At(int(p.x), int(p.y)), Expected(color))) << what;
    const Vec2 bottomLeft = app->CanvasToWindow({0, 0});
    if (bottomLeft.y < float(shot.Height()) - 2) {
      EXPECT_TRUE(Near(shot.At(shot.Width() / 2, shot.Height() - 1), Expected(kBackground))) << what << ": bar";
    }
  };
  // Halfway from red to white is (255, 128, 128). A veil wrongly treated as opaque would give pure
  // white.
  expectAt({540, 500}, Rgba::Lerp(red, Rgba::Hex(0xffffff), 0.5f), "red under a white veil");
  expectAt({540, 1500}, green, "the patch on top");

  // Made opaque: now it alone shows, and partial redraws agree.
  top.color = Rgba::Hex(0x0000ff);
  // The colour is changed first, then a frame runs and is rendered, so the change goes through the
  // ordinary redraw before the screenshot.
  runtime.Frame(0.016f);
  app->Render();
  expectAt({540, 500}, Rgba::Hex(0x0000ff), "opaque cover");
  expectAt({540, 1500}, green, "the patch above the cover");
  // Going back is a case of its own: the red that was hidden under the opaque cover has to be
  // drawn again, or blue would show through the veil.
  top.color = veil;
  runtime.Frame(0.016f);
  app->Render();
  expectAt({540, 500}, Rgba::Lerp(red, Rgba::Hex(0xffffff), 0.5f), "translucent again");
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, SdlAppBackground, testing::Values(std::pair{540, 960}, std::pair{540, 1200}));

TEST_F(SdlAppTest, WithoutACameraTheScreenIsDarkGrey) {
  auto app = Open(270, 480);
  Shot shot = Screenshot(*app);
  ASSERT_TRUE(shot.Loaded());
  // No camera was placed, so the expected colour is the app's own default. The tolerance is 1, as
  // a plain clear involves no blending.
  EXPECT_TRUE(Near(shot.At(10, 10), Expected(Rgba::Hex(0x202020)), 1));
}

// Lit pixels of white text on the dark background: their columns, in window pixels.
struct Extent {
  // The starting values are inside out, so the first lit pixel replaces all four. If none is
  // found, right stays at -1, and that is what Empty looks at.
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
  bool Empty() const { return right < 0; }
};

// The right and bottom limits are exclusive, and the area is cut to the picture, so callers may
// pass one that reaches past it. The background's red is 32 and the text's 255; a threshold of 160
// counts edge pixels that are a little more than half covered.
Extent LitPixels(const Shot& shot, int x0, int y0, int x1, int y1) {
  Extent e;
  for (int y = std::max(0, y0); y < std::min(shot.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(shot.Width(), x1); ++x)
      if (shot.At(x, y).r > 160) {
        e.left = std::min(e.left, x);
        e.right = std::max(e.right, x);
        e.top = std::min(e.top, y);
        e.bottom = std::max(e.bottom, y);
      }
  return e;
}

TEST_F(SdlAppTest, TextIsAlignedInsideItsRectangleAndShrunkToFit) {
  AddCamera();
  struct Case {
    const char* what;
    ui::Text::Align align;
    const char* content;
    float boxWidth;
  };
  const Case cases[] = {
      {"left", ui::Text::Align::Left, "42", 800},
      {"centre", ui::Text::Align::Center, "42", 800},
      {"right", ui::Text::Align::Right, "42", 800},
      {"too wide: shrunk into the box", ui::Text::Align::Center, "1234567890123456", 500},
  };
  // Row i belongs to case i. The rows are 400 units apart and the boxes 200 high, so the bands
  // searched below never contain another case's text.
  const float rows[] = {1600, 1200, 800, 400};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    auto& text = Label(cases[i].what, {540, rows[i]}, {cases[i].boxWidth, 200}, cases[i].content);
    text.align = cases[i].align;
    text.color = Rgba::Hex(0xffffff);
  }
  auto app = Open(540, 960);
  Shot shot = Screenshot(*app);
  ASSERT_TRUE(shot.Loaded());
  const float scale = float(app->PixelWidth()) / 1080;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Canvas y grows upward, so the top of the box is at plus 100. For the row at 1600 the band
    // runs from window y 110 to 210.
    const Vec2 boxTopLeft = app->CanvasToWindow({540 - c.boxWidth / 2, rows[i] + 100});
    const Vec2 boxBottomRight = app->CanvasToWindow({540 + c.boxWidth / 2, rows[i] - 100});
    // Search wider than the box: nothing may spill out of it.
    const Extent lit = LitPixels(shot, 0, int(boxTopLeft.y), shot.Width(), int(boxBottomRight.y));
    // An empty extent has a huge left and a right of -1, which would pass both edge checks below
    // without any text, so the case has to stop here.
    ASSERT_FALSE(lit.Empty()) << c.what;
    EXPECT_GE(lit.left, int(boxTopLeft.x) - 1) << c.what;
    EXPECT_LE(lit.right, int(boxBottomRight.x) + 1) << c.what;
    const float middle = (boxTopLeft.y + boxBottomRight.y) / 2;
    // The scale is one half, so the middle may be off by 6 pixels, and the sides below by 10.
    EXPECT_NEAR((lit.top + lit.bottom) / 2.0f, middle, 12 * scale) << c.what << ": vertically centred";
    const float slack = 20 * scale;  // side bearing of the first or last glyph
    switch (c.align) {
      case ui::Text::Align::Left: EXPECT_LT(lit.left - boxTopLeft.x, slack) << c.what; break;
      case ui::Text::Align::Right: EXPECT_LT(boxBottomRight.x - lit.right, slack) << c.what; break;
      case ui::Text::Align::Center:
        EXPECT_NEAR((lit.left + lit.right) / 2.0f, (boxTopLeft.x + boxBottomRight.x) / 2, slack) << c.what;
        break;
    }
  }
}

TEST_F(SdlAppTest, CanvasAndWindowCoordinatesRoundTrip) {
  // The width fixes the scale at 540 / 1080 = 0.5. The canvas then takes 960 of the 1200 rows, and
  // the remaining 240 are shared by the two bars.
  auto app = Open(540, 1200);
  EXPECT_EQ(app->PixelWidth(), 540);
  EXPECT_EQ(app->PixelHeight(), 1200);
  const Vec2 points[] = {{0, 0}, {1080, 1920}, {540, 960}, {13, 1700}};
  for (Vec2 p : points) {
    // Mapping there and back must cancel both the bar offset and the turned y axis. The points
    // include opposite corners, where a mistake in either would show.
    const Vec2 back = app->WindowToCanvas(app->CanvasToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // Canvas y grows upward, window y downward; the bars are 120 pixels high.
  EXPECT_NEAR(app->CanvasToWindow({0, 0}).y, 1080, 1e-3);
  EXPECT_NEAR(app->CanvasToWindow({0, 1920}).y, 120, 1e-3);
  // Components read the same mapping from the runtime.
  EXPECT_FLOAT_EQ(runtime.Screen().Scale(), 0.5f);
  EXPECT_NEAR(runtime.Screen().ToWindow({0, 1920}).y, 120, 1e-3);
  // Lengths go back by dividing by the scale, 20 / 0.5 = 40, and are not shifted by the bars.
  EXPECT_FLOAT_EQ(runtime.Screen().PixelsToCanvas(20), 40);
}

// Everything not set here is zero. The device number tells a real mouse from the copy SDL makes of
// a touch, which carries SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Here state is a mask of the buttons held during the motion, not a button number.
// SDL_BUTTON_LMASK makes it a drag and 0 a hover.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, not pixels. In a 540 by 1200 window (0.5,
// 0.2) is pixel (270, 240), which maps to (540, 1680) on the canvas.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event WindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

TEST_F(SdlAppTest, MouseAndTouchBecomeCanvasPointerEvents) {
  using Kind = engine::ui::PointerInput::Kind;
  auto app = Open(540, 1200);
  // In this window the point lands on pixel (100, 230): 200 and 1700 are halved, and y is counted
  // up from the canvas's bottom at 1080.
  const Vec2 at = app->CanvasToWindow({200, 1700});
  const int x = int(at.x), y = int(at.y);
  // Where the pointer goes once nothing is under it: far off the canvas.
  const Vec2 gone{-1, -1};
  struct Queued {
    Kind kind;
    Vec2 canvas;
  };
  struct Case {
    const char* what;
    SDL_Event event;
    std::vector<Queued> queued;
  };
  // These are steps of one story, not independent cases. Leaving the window does nothing while the
  // button is held but moves the pointer away when it is not, and finger 8 is ignored because
  // finger 7 is still down. Reordering or removing a step changes what the later ones should give.
  const Case cases[] = {
      {"left press", MouseButton(SDL_MOUSEBUTTONDOWN, x, y), {{Kind::Down, {200, 1700}}}},
      {"drag", MouseMotion(x, y, SDL_BUTTON_LMASK), {{Kind::Move, {200, 1700}}}},
      {"leaving the window while held keeps the press", WindowEvent(SDL_WINDOWEVENT_LEAVE), {}},
      {"left release", MouseButton(SDL_MOUSEBUTTONUP, x, y), {{Kind::Up, {200, 1700}}}},
      {"hover", MouseMotion(x, y, 0), {{Kind::Move, {200, 1700}}}},
      {"leaving the window", WindowEvent(SDL_WINDOWEVENT_LEAVE), {{Kind::Move, gone}}},
      {"right press", MouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_RIGHT), {}},
      {"mouse copy of a touch", MouseButton(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
      {"mouse copy of a touch moving", MouseMotion(x, y, 0, SDL_TOUCH_MOUSEID), {}},
      {"press again", MouseButton(SDL_MOUSEBUTTONDOWN, x, y), {{Kind::Down, {200, 1700}}}},
      {"focus lost while held: released nowhere", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {{Kind::Up, gone}}},
      {"focus lost again: nothing held", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {}},
      {"finger down mid-window", Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), {{Kind::Down, {540, 960}}}},
      {"second finger ignored", Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), {}},
      {"first finger moves", Finger(SDL_FINGERMOTION, 7, 0.5f, 0.2f), {{Kind::Move, {540, 1680}}}},
      {"first finger lifts, and hovers over nothing", Finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
       {{Kind::Up, {540, 960}}, {Kind::Move, gone}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Event event = c.event;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    ASSERT_TRUE(app->PumpEvents());
    // The queue is read after each step, so the count below concerns what that single event
    // caused, including events that should cause nothing.
    const auto queued = engine::ui::EventSystem::Current(runtime).TakePointerEvents();
    ASSERT_EQ(queued.size(), c.queued.size());
    for (std::size_t i = 0; i < queued.size(); ++i) {
      EXPECT_EQ(queued[i].kind, c.queued[i].kind);
      // The value (-1, -1) is just a marker in the table. The real position has to be far outside,
      // below -1000 on both axes, so that no control can lie under it.
      if (c.queued[i].canvas == gone) {
        EXPECT_TRUE(queued[i].position.x < -1000 && queued[i].position.y < -1000) << "not off the canvas";
        continue;
      }
      // One window pixel is two canvas units, and the events carry whole pixels, so 2.5 allows for
      // a position cut to its pixel.
      EXPECT_NEAR(queued[i].position.x, c.queued[i].canvas.x, 2.5);
      EXPECT_NEAR(queued[i].position.y, c.queued[i].canvas.y, 2.5);
    }
  }
}

// The pointer over a control and a press on it show in its face, from SDL's
// own mouse events to the pixels.
TEST_F(SdlAppTest, AControlIsPaintedInTheColourOfItsState) {
  AddCamera();
  const Rgba face = Rgba::Hex(0x3060C0);
  auto& image = Fill("Button", {540, 960}, {300, 200}, face);
  auto& button = image.gameObject().AddComponent<ui::Button>();
  auto app = Open(540, 960);
  const Vec2 at = app->CanvasToWindow({540, 960});
  // This point is well outside the button, which spans 390 to 690 across and 860 to 1060 up.
  const Vec2 away = app->CanvasToWindow({100, 200});
  // Pumping turns the SDL event into a pointer event, and the frame that follows lets the button
  // react to it. Without the frame the state and colour checked next would still be the old ones.
  auto send = [&](SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(app->PumpEvents());
    runtime.Frame(1.0f / 60);
  };
  auto drawn = [&] {
    Shot shot = Screenshot(*app);
    const Vec2 p = app->CanvasToWindow({540 + 100, 960});  // inside the face even when shrunk
    return shot.At(int(p.x), int(p.y));
  };
  EXPECT_TRUE(Near(drawn(), Expected(face))) << "at rest";
  send(MouseMotion(int(at.x), int(at.y), 0));
  EXPECT_EQ(button.CurrentState(), ui::Selectable::State::Hovered);
  EXPECT_TRUE(Near(drawn(), Expected(button.StateColor(face))));
  // A wider tolerance makes this negative check stricter: some channel must differ from the
  // resting colour by more than 8, so a change too faint to notice does not pass.
  EXPECT_FALSE(Near(drawn(), Expected(face), 8)) << "hover must show";
  send(MouseButton(SDL_MOUSEBUTTONDOWN, int(at.x), int(at.y)));
  const Pixel pressed = drawn();
  EXPECT_TRUE(Near(pressed, Expected(button.StateColor(face))));
  // Released far from the control: the press ends there too, without a click.
  int clicks = 0;
  button.Clicked.Subscribe([&] { ++clicks; });
  // The pointer is dragged away with the button still held and released there, so the release
  // happens over empty canvas.
  send(MouseMotion(int(away.x), int(away.y), SDL_BUTTON_LMASK));
  send(MouseButton(SDL_MOUSEBUTTONUP, int(away.x), int(away.y)));
  EXPECT_FALSE(button.Pressed());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(Near(drawn(), Expected(face))) << "back at rest once the pointer is elsewhere";
}

// The state field is kept in step with the event type, as SDL does for real keys. A nonzero repeat
// marks the events sent while a key is held down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

TEST_F(SdlAppTest, KeysReachTheInputByTheirNamesAndRepeatsDoNotPressAgain) {
  auto app = Open(270, 480);
  Input& input = engine::Input::Current(runtime);
  int presses = 0;
  auto connection = input.KeyPressed.Subscribe([&](Key) { ++presses; });
  // SDL copies an event into its queue when it is pushed, so the loop variable may go away after
  // each round.
  for (SDL_Event e : {KeyEvent(SDL_KEYDOWN, SDLK_LEFT), KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 1),
                      KeyEvent(SDL_KEYDOWN, SDLK_p), KeyEvent(SDL_KEYDOWN, SDLK_F5)})
    SDL_PushEvent(&e);
  ASSERT_TRUE(app->PumpEvents());
  // Pumping gathers the keys and ApplyKeys makes them the current state, so the checks come after
  // both.
  input.ApplyKeys();
  EXPECT_TRUE(input.GetKey(Key::Left));
  EXPECT_TRUE(input.GetKeyDown(Key::P));
  EXPECT_EQ(presses, 2);  // Left once, P once; the repeat and the unmapped F5 do nothing

  SDL_Event up = KeyEvent(SDL_KEYUP, SDLK_LEFT);
  SDL_PushEvent(&up);
  ASSERT_TRUE(app->PumpEvents());
  input.ApplyKeys();
  EXPECT_FALSE(input.GetKey(Key::Left));
}

TEST_F(SdlAppTest, LosingTheFocusOrBeingMinimisedReachesTheInputOnceAFrame) {
  auto app = Open(270, 480);
  // Events caused by opening the window are pumped and applied before counting begins, so a focus
  // change among them cannot be mistaken for one sent by the test.
  ASSERT_TRUE(app->PumpEvents());
  Input& input = engine::Input::Current(runtime);
  input.ApplyKeys();
  int lost = 0;
  auto connection = input.FocusLost.Subscribe([&] { ++lost; });
  for (SDL_Event e : {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED)})
    SDL_PushEvent(&e);
  // Both events are read in one pump. They describe the same loss, and the single ApplyKeys below
  // must turn them into one notification, not two.
  ASSERT_TRUE(app->PumpEvents());
  EXPECT_EQ(lost, 0) << "raised in the frame's input phase, not while the window's events are read";
  input.ApplyKeys();
  EXPECT_EQ(lost, 1);
  for (SDL_Event e : {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowEvent(SDL_WINDOWEVENT_RESTORED)})
    SDL_PushEvent(&e);
  ASSERT_TRUE(app->PumpEvents());
  input.ApplyKeys();
  EXPECT_EQ(lost, 1) << "coming back is no loss";
}

TEST_F(SdlAppTest, WaitingWakesForAnEventAndLeavesItForPumping) {
  auto app = Open(270, 480);
  // Opening a window queues events of its own. They are removed first, or the wait below would
  // return at once.
  ASSERT_TRUE(app->PumpEvents());
  const auto start = std::chrono::steady_clock::now();
  app->WaitForEvent(40);
  // The wait was asked for 40 milliseconds; accepting 30 leaves room for coarse timers while still
  // catching a call that returns immediately.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30)) << "returned without an event";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const auto woken = std::chrono::steady_clock::now();
  // The timeout is much longer than the two seconds allowed below, so the check passes through
  // being woken and not through running out of time.
  app->WaitForEvent(5000);
  EXPECT_LT(std::chrono::steady_clock::now() - woken, std::chrono::seconds(2));
  EXPECT_FALSE(app->PumpEvents()) << "the event that woke the wait was lost";
  // No further quit event was pushed, so the second result can come from nothing but the app
  // remembering the first.
  EXPECT_FALSE(app->PumpEvents()) << "a closed window stays closed";
}

TEST_F(SdlAppTest, ScreenshotFailureIsReported) {
  auto app = Open(270, 480);
  // A file that cannot be made, and one that takes no byte (a full disk).
  for (const std::string& path : {(dir.Path() / "missing" / "shot.png").string(), std::string("/dev/full")}) {
    std::string error;
    EXPECT_FALSE(app->SaveScreenshot(path, error)) << path;
    // The message has to name the path in single quotes, so that whoever reads it knows which file
    // could not be written.
    EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
  }
}

TEST_F(SdlAppTest, OnlyWebLinksAreOpened) {
  auto app = Open(270, 480);
  // The address uses the file scheme, so it must not be passed on. The refusal is read from the
  // runtime's log.
  runtime.OpenUrl("file:///etc/passwd");
  EXPECT_TRUE(runtime.GetLog().Contains("refused"));
}

}  // namespace
}  // namespace engine::sdl
