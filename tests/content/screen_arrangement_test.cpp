// The rule that arranges the main screen in a window: which windows get the
// landscape arrangement, how wide their canvas is, and where the games' play
// band lands in it, for every game of the catalogue.

#include "content/screen_arrangement.h"
#include "engine/ui/screen_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/game_catalogue.h"

namespace numbricks::content {
namespace {

constexpr float kTolerance = 0.5f;  // canvas units
constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;
constexpr engine::Vec2 kPortraitCanvas = kStyle.canvas.portrait;
constexpr engine::CanvasShape kScreenShape = kStyle.canvas.Shape();
constexpr engine::Rect kPlayBand = kStyle.PlayBand();
constexpr float kColumnMargin = kStyle.bands.columnMargin;

struct WindowCase {
  int width, height;
  bool landscape;
};

std::string Name(const WindowCase& c) { return std::to_string(c.width) + "x" + std::to_string(c.height); }

class ScreenArrangementTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ScreenArrangementTest, PortraitWindowsKeepTheCanvasAndWideOnesGetATallerBoardBesideTheHud) {
  const WindowCase window = GetParam();
  const engine::Vec2 canvas = kScreenShape.CanvasFor(window.width, window.height);
  const BoardStage stage = ArrangeBoard(canvas);
  if (!window.landscape) {
    EXPECT_EQ(canvas, kPortraitCanvas);
    EXPECT_TRUE(stage.IsIdentity());
    return;
  }
  // As high as the portrait canvas, as wide as the window, up to the widest shape.
  const float aspect = static_cast<float>(window.width) / static_cast<float>(window.height);
  EXPECT_FLOAT_EQ(canvas.y, kPortraitCanvas.y);
  EXPECT_NEAR(canvas.x, kPortraitCanvas.y * std::min(aspect, kScreenShape.widenTo), kTolerance);

  // The play band: inside the games' column with its margins, as large as
  // the column takes, centred in it.
  const float columnRight = canvas.x - kPortraitCanvas.x;
  const engine::Rect band = stage.Apply(kPlayBand);
  EXPECT_GE(band.x, kColumnMargin - kTolerance);
  EXPECT_LE(band.x + band.width, columnRight - kColumnMargin + kTolerance);
  EXPECT_GE(band.y, kColumnMargin - kTolerance);
  EXPECT_LE(band.y + band.height, canvas.y - kColumnMargin + kTolerance);
  const bool fillsWidth = std::abs(band.width - (columnRight - 2 * kColumnMargin)) < kTolerance;
  const bool fillsHeight = std::abs(band.height - (canvas.y - 2 * kColumnMargin)) < kTolerance;
  EXPECT_TRUE(fillsWidth || fillsHeight) << "the band could be larger: " << band.width << " x " << band.height;
  EXPECT_NEAR(band.Center().x, columnRight / 2, kTolerance);
  EXPECT_NEAR(band.Center().y, canvas.y / 2, kTolerance);

  for (const GamePreset& game : ShippedGames()) {
    SCOPED_TRACE(game.name);
    const GameLayout& layout = game.layout;
    // Most of the height for the board, which sits where the band does.
    EXPECT_GT(stage.Apply(layout.board).height, canvas.y / 2);
    for (const engine::Rect& portrait :
         {layout.board, layout.PoseRect(layout.middle), layout.PoseRect(layout.small), layout.fieldBlocker}) {
      const engine::Rect r = stage.Apply(portrait);
      EXPECT_GE(r.x, -kTolerance);
      EXPECT_LE(r.x + r.width, columnRight + kTolerance) << "reaches into the HUD column";
      EXPECT_GE(r.y, -kTolerance);
      EXPECT_LE(r.y + r.height, canvas.y + kTolerance);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenArrangementTest,
                         ::testing::Values(WindowCase{540, 960, false}, WindowCase{1080, 1920, false},
                                           WindowCase{720, 1600, false},   // taller than the canvas
                                           WindowCase{1000, 1000, false},  // square
                                           WindowCase{1240, 1000, false},  // just short of the threshold
                                           WindowCase{1250, 1000, true},   // on it
                                           WindowCase{1280, 1024, true}, WindowCase{1024, 768, true},
                                           WindowCase{1920, 1200, true}, WindowCase{1600, 900, true},
                                           WindowCase{960, 540, true},
                                           WindowCase{2560, 1080, true},  // wider than the widest canvas
                                           WindowCase{0, 0, false}),      // no window yet
                         [](const auto& info) { return Name(info.param); });

TEST(HudColumnTest, APlacementKeepsItsPortraitSpotMeasuredFromTheRightEdge) {
  struct Case {
    Placement portrait;
    engine::Vec2 centre;  // from the bottom-right corner
  };
  const Case cases[] = {
      {{{200, 1840}, {300, 104}, {0, 0}}, {200 - kPortraitCanvas.x, 1840}},
      {{{0, 0}, {900, 520}, {0.5f, 0.5f}}, {kPortraitCanvas.x / 2 - kPortraitCanvas.x, kPortraitCanvas.y / 2}},
      {{{-40, 10}, {80, 80}, {1, 0}}, {-40, 10}},
  };
  for (const Case& c : cases) {
    const Placement moved = InHudColumn(c.portrait);
    EXPECT_EQ(moved.anchor, (engine::Vec2{1, 0}));
    EXPECT_EQ(moved.centre, c.centre);
    EXPECT_EQ(moved.size, c.portrait.size);
  }
}

}  // namespace
}  // namespace numbricks::content
