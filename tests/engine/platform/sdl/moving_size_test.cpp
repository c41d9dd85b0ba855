// A picture whose size moves is drawn, on a renderer that scales copies,
// from a few ladder sizes instead of a new mask per frame; at rest, and on a
// renderer that does not scale copies, it is drawn at its exact size.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/canvas_mapping.h"
#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/scene_painter.h"
#include "engine/platform/sdl/sdl_handles.h"
#include "engine/platform/sdl/size_ladder.h"
#include "engine/ui/graphic.h"

namespace engine::sdl {
namespace {

constexpr int kWindow = 540;
// Canvas units: a few hundred pixels in the window.
constexpr float kSide = 1000;
// Slow enough that the size often stays the same for a frame.
constexpr int kFrames = 160;

class MovingSizeTest : public testing::Test {
 protected:
  MovingSizeTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWindow, kWindow, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())) {
    brick_ = &runtime_.ActiveScene().CreateObject("Brick", nullptr);
    brick_->rect.SetAnchors({0.5f, 0.5f});
    brick_->rect.sizeDelta = {kSide, kSide};
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->width = sprite->height = 64;
    sprite->SetSizedDrawer([this](int w, int h) {
      drawnAt_.emplace_back(w, h);
      return ui::Sprite::Mask(static_cast<std::size_t>(w * h), 255);
    });
    brick_->AddComponent<ui::Image>().sprite = sprite;
  }

  // Grows the brick from a quarter of its size to whole over frames, then
  // holds it still for four more; the sizes its picture was drawn at.
  std::set<std::pair<int, int>> GrowIn(bool scalesTextures, int frames) {
    ScenePainter painter(renderer_.get(), runtime_.GetLog(), scalesTextures);
    const CanvasMapping mapping(runtime_.ReferenceResolution(), kWindow, kWindow);
    for (int i = 0; i <= frames + 4; ++i) {
      const float scale = 0.25f + 0.75f * static_cast<float>(std::min(i, frames)) / static_cast<float>(frames);
      brick_->rect.localScale = {scale, scale};
      painter.Paint(runtime_.ActiveScene(), mapping);
    }
    return {drawnAt_.begin(), drawnAt_.end()};
  }

  int ApproximateRestPixels() const {
    return static_cast<int>(kSide * CanvasMapping(runtime_.ReferenceResolution(), kWindow, kWindow).Scale());
  }

  MemoryPreferences prefs_;
  Runtime runtime_{prefs_};
  SurfacePtr surface_;
  RendererPtr renderer_;
  GameObject* brick_ = nullptr;
  std::vector<std::pair<int, int>> drawnAt_;
};

TEST_F(MovingSizeTest, ARendererThatScalesCopiesDrawsAGrowingPictureAtAFewLadderSizes) {
  ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  const auto exact = GrowIn(false, kFrames);
  const auto rest = drawnAt_.back();
  drawnAt_.clear();
  const auto sizes = GrowIn(true, kFrames);
  // From a quarter to whole is two doublings; the first frame and the rest are exact.
  EXPECT_LE(sizes.size(), static_cast<std::size_t>(2 * kRungsPerOctave + 3));
  EXPECT_LT(sizes.size(), exact.size() / 4);
  EXPECT_EQ(drawnAt_.back(), rest) << "at rest the picture is exact";
}

TEST_F(MovingSizeTest, TheSoftwareRendererDrawsEverySizeExactly) {
  ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  const auto sizes = GrowIn(false, kFrames);
  // Every other pixel it grew by, from a quarter of the size (a centred
  // picture grows on both sides).
  EXPECT_GE(sizes.size(), static_cast<std::size_t>(ApproximateRestPixels() * 3 / 8 - 2));
  EXPECT_NEAR(drawnAt_.back().first, ApproximateRestPixels(), 1);
}

}  // namespace
}  // namespace engine::sdl
