// Start-up draws the window once: the window events that tell of the first
// frame (shown, exposed) come after it went up and must not draw it again.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "app/game_loop.h"
#include "content/content.h"
#include "art/sprites.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl/sdl_app.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"

namespace numbricks::app {
namespace {

// Counts its frames on a label and ends the run after kFrames: the running
// task keeps the loop drawing frame after frame, each changing a little.
class FrameCounter : public engine::Component {
 public:
  static constexpr int kFrames = 12;
  engine::ui::Text* label = nullptr;

 protected:
  void Start() override {
    StartTask([this] {
      label->text = std::to_string(++frames_);
      if (frames_ < kFrames) return false;
      runtime().Quit();
      return true;
    });
  }

 private:
  int frames_ = 0;
};

void PushWindowEvent(Uint8 which) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = which;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class StartUpRedrawTest : public ::testing::Test {
 public:
  StartUpRedrawTest() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::sdl::WindowOptions options;
    options.offscreen = true;
    app = std::make_unique<engine::sdl::SdlApp>(runtime, options);
  }

  engine::GameObject& Place(const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject& object = runtime.ActiveScene().CreateObject(name);
    object.rect.SetAnchors({0, 0});
    object.rect.anchoredPosition = centre;
    object.rect.sizeDelta = size;
    return object;
  }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs, 3};
  std::unique_ptr<engine::sdl::SdlApp> app;
};

// Each scene gets a frame counter's label to count on.
engine::ui::Text& PanelScene(StartUpRedrawTest& test) {
  test.Place("Camera", {540, 960}, {10, 10}).AddComponent<engine::ui::Camera>().backgroundColor =
      engine::Rgba::Hex(0x203040);
  auto& panel = test.Place("Panel", {540, 960}, {900, 1400}).AddComponent<engine::ui::Image>();
  panel.sprite = art::RoundedRectSprite(96, 32);
  panel.type = engine::ui::Image::Type::Sliced;
  panel.color = engine::Rgba::Hex(0xd0c8b0);
  auto& label = test.Place("Label", {540, 1500}, {600, 120}).AddComponent<engine::ui::Text>();
  label.fontSize = 80;
  return label;
}

engine::ui::Text& MainScene(StartUpRedrawTest& test) {
  content::RegisterContent(test.runtime);
  test.runtime.LoadScene(content::kMainScene);
  auto& label = test.Place("Label", {540, 40}, {200, 60}).AddComponent<engine::ui::Text>();
  label.fontSize = 40;
  return label;
}

struct SceneCase {
  const char* name;
  engine::ui::Text& (*build)(StartUpRedrawTest&);
};

class StartUpScenes : public StartUpRedrawTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(StartUpScenes, TheWindowEventsAfterTheFirstFrameDoNotDrawItAgain) {
  engine::ui::Text& label = GetParam().build(*this);
  Place("Counter", {540, 300}, {10, 10}).AddComponent<FrameCounter>().label = &label;

  // What a window system says once the window is on screen; the loop reads
  // it only after the first frame is up.
  PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  GameLoop(runtime, *app).RunInteractive();

  EXPECT_EQ(label.text, std::to_string(FrameCounter::kFrames)) << "the run ended early";
  EXPECT_EQ(app->FullRedraws(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StartUpScenes,
                         ::testing::Values(SceneCase{"Panel", PanelScene}, SceneCase{"Main", MainScene}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpRedrawTest, AnExposedWindowIsNotDrawnAgainButAResizedOneIs) {
  Place("Camera", {540, 960}, {10, 10}).AddComponent<engine::ui::Camera>().backgroundColor =
      engine::Rgba::Hex(0x203040);
  runtime.Frame(1.0f / 60);
  app->Render();
  ASSERT_EQ(app->FullRedraws(), 1);

  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  ASSERT_TRUE(app->PumpEvents());
  EXPECT_FALSE(app->Render()) << "drew a frame the window surface still holds";
  EXPECT_EQ(app->FullRedraws(), 1);

  // A new size is a new surface: nothing of the last frame is left on it.
  PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  ASSERT_TRUE(app->PumpEvents());
  EXPECT_TRUE(app->Render());
  EXPECT_EQ(app->FullRedraws(), 2);
}

// Start-up draws the pictures the first frame shows, and not one that only
// the hidden panels (themes, game over, confirmations) use.
TEST_F(StartUpRedrawTest, TheFirstFrameDrawsNoPictureOfAHiddenPanel) {
  MainScene(*this);
  runtime.Frame(1.0f / 60);
  app->Render();
  std::set<const engine::ui::Sprite*> shown;
  std::map<const engine::ui::Sprite*, std::string> hidden;
  runtime.ActiveScene().Visit([&](engine::GameObject& o) {
    auto* image = o.GetComponent<engine::ui::Image>();
    if (!image || !image->sprite) return;
    if (o.ActiveInHierarchy() && image->Enabled()) shown.insert(image->sprite.get());
    else hidden.emplace(image->sprite.get(), o.Name() + " (" + image->sprite->name + ")");
  }, true);
  ASSERT_FALSE(shown.empty());
  int checked = 0;
  for (const auto& [sprite, where] : hidden) {
    if (shown.contains(sprite)) continue;
    ++checked;
    EXPECT_FALSE(sprite->IsDrawn()) << where;
  }
  EXPECT_GT(checked, 5) << "the hidden panels use hardly any pictures of their own";
}

}  // namespace
}  // namespace numbricks::app
