/*
 * Checks that widgets and the camera take their colours from the current theme, both when they
 * first come alive and at each later theme change. A test builds objects in a headless runtime,
 * steps the driver once, then switches themes through ThemeController and compares colours
 * directly. No step follows a switch, so the new colour has to arrive within the SetCurrentTheme
 * call itself.
 */
#include "themes/set_theme_color.h"

#include <gtest/gtest.h>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"
#include "themes/set_camera_color.h"
#include "themes/theme_controller.h"
#include "themes/theme_fixture.h"

namespace numbricks {
namespace {

using Kind = SetThemeColor::ColorType;

class SetThemeColorTest : public ::testing::Test {
 protected:
  SetThemeColorTest() {
    runtime.GetLog().SetEcho(false);
    themes.Register(runtime.GetAssets());
  }

  // G is the graphic to be coloured. A test passes its own start colour to tell a value that was
  // kept from one that was written.
  template <class G = engine::ui::Image>
  G& Widget(Kind kind, int index = 0, bool setAlpha = true, engine::Rgba start = {1, 1, 1, 1}) {
    // In one batch, as a scene is built: the fields are set before creation.
    runtime.ActiveScene().BeginBatch();
    auto& object = runtime.ActiveScene().CreateObject("Widget");
    auto& graphic = object.AddComponent<G>();
    graphic.color = start;
    auto& setter = object.AddComponent<SetThemeColor>();
    setter.colorType = kind;
    setter.index = index;
    setter.setAlpha = setAlpha;
    runtime.ActiveScene().EndBatch();
    return graphic;
  }
  int Errors() {
    int count = 0;
    for (const auto& line : runtime.GetLog().Recent()) count += line.level == engine::Log::Level::Error;
    return count;
  }

  // The order matters: runtime is built on prefs and driver on runtime, and they are destroyed in
  // reverse.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  testing::ThemeSet themes;
};

TEST_F(SetThemeColorTest, EachKindTakesItsColourAndFollowsThemeChanges) {
  struct Case {
    Kind kind;
    int index;
    // Reads the expected colour from whichever preset is passed, so one table serves both the
    // starting theme and the one switched to.
    engine::Rgba (*expected)(const ThemePreset&);
  };
  const Case cases[] = {
      {Kind::Text, 0, [](const ThemePreset& t) { return t.text; }},
      {Kind::Background, 0, [](const ThemePreset& t) { return t.background; }},
      {Kind::Field, 0, [](const ThemePreset& t) { return t.fieldColor; }},
      {Kind::Label, 2, [](const ThemePreset& t) { return t.labelColors[2]; }},
      {Kind::Sprite, 3, [](const ThemePreset& t) { return t.spriteColors[3]; }},
      {Kind::Sprite, 7, [](const ThemePreset& t) { return t.spriteColors[4]; }},  // 5 colours: the last
      {Kind::Label, -2, [](const ThemePreset& t) { return t.labelColors[0]; }},
      {Kind::Empty, 0, [](const ThemePreset& t) { return t.emptyColor; }},
  };
  // All the widgets are alive together, so a single theme change has to reach each of them.
  std::vector<engine::ui::Image*> widgets;
  for (const auto& c : cases) widgets.push_back(&Widget(c.kind, c.index));
  driver.Step();
  for (std::size_t i = 0; i < widgets.size(); ++i)
    EXPECT_EQ(widgets[i]->color, cases[i].expected(*themes.free)) << "case " << i;

  ThemeController::Instance(runtime).SetCurrentTheme(themes.ads);
  for (std::size_t i = 0; i < widgets.size(); ++i)
    EXPECT_EQ(widgets[i]->color, cases[i].expected(*themes.ads)) << "case " << i << " after the change";
  // An index outside its table is clamped silently, unlike a kind outside the enum, which is
  // logged as an error.
  EXPECT_EQ(Errors(), 0);
}

TEST_F(SetThemeColorTest, KeepingItsOwnAlphaSurvivesEveryThemeChange) {
  auto& text = Widget<engine::ui::Text>(Kind::Text, 0, false, {1, 1, 1, 0.5f});
  driver.Step();
  // Ends on the free theme, the one in force at the start, so coming back to it is covered too.
  for (const auto& theme : {themes.coins, themes.ads, themes.free}) {
    ThemeController::Instance(runtime).SetCurrentTheme(theme);
    EXPECT_EQ(text.color, theme->text.WithAlpha(0.5f)) << theme->name;
  }
}

// setAlpha is true and start has an unusual alpha, so a write to either the colour or the alpha
// would show.
TEST_F(SetThemeColorTest, AKindOutsideTheSixReportsAnErrorAndKeepsTheColour) {
  const engine::Rgba start{0.3f, 0.2f, 0.1f, 0.4f};
  auto& image = Widget(static_cast<Kind>(6), 0, true, start);
  driver.Step();
  ThemeController::Instance(runtime).SetCurrentTheme(themes.coins);
  EXPECT_EQ(image.color, start);
  // At least one, not exactly one: both the first step and the theme change may report the bad
  // kind.
  EXPECT_GE(Errors(), 1);
  EXPECT_TRUE(runtime.GetLog().Contains("out of range"));
}

TEST_F(SetThemeColorTest, AWidgetShownLaterIsInTheThemeBeforeItIsFirstDrawn) {
  auto& holder = runtime.ActiveScene().CreateObject("Hidden");
  // The widget is inactive through its parent, so both the step and the theme change pass while it
  // is hidden. The check follows activation with no step between, so the colour has to be taken on
  // activation, not on the next frame.
  holder.SetActive(false);
  auto& object = runtime.ActiveScene().CreateObject("Widget", &holder);
  auto& image = object.AddComponent<engine::ui::Image>();
  object.AddComponent<SetThemeColor>().colorType = Kind::Field;
  driver.Step();
  ThemeController::Instance(runtime).SetCurrentTheme(themes.coins);
  holder.SetActive(true);
  EXPECT_EQ(image.color, themes.coins->fieldColor);
}

// The camera's colour is a clear colour, not a graphic's, so it has a setter component of its own.
TEST_F(SetThemeColorTest, TheCameraClearsWithTheThemeBackground) {
  auto& object = runtime.ActiveScene().CreateObject("Camera");
  auto& camera = object.AddComponent<engine::ui::Camera>();
  object.AddComponent<SetCameraColor>();
  driver.Step();
  EXPECT_EQ(camera.backgroundColor, themes.free->background);
  ThemeController::Instance(runtime).SetCurrentTheme(themes.ads);
  EXPECT_EQ(camera.backgroundColor, themes.ads->background);
}

}  // namespace
}  // namespace numbricks
