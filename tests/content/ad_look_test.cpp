// The ad overlay in the game's look: every shipped theme gives a style of its
// own colours with the merge picture, and a shown ad takes the theme in force.

#include "content/ad_look.h"

#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/ads/ad_overlay_style.h"
#include "engine/ads/ad_service.h"
#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "themes/theme_controller.h"

namespace numbricks::content {
namespace {

class AdLookTest : public ::testing::Test {
 protected:
  AdLookTest() {
    runtime.GetLog().SetEcho(false);
    RegisterContent(runtime);
  }
  // The declaration order matters: the runtime is built on prefs and the driver on the runtime,
  // and destruction runs in reverse.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
};

// Ties the style to the theme it was made from, so a palette shared by all themes fails as soon as
// two themes differ in field or text colour.
TEST_F(AdLookTest, EveryThemeGivesItsColoursAndTheFourIntoOneMerge) {
  for (const ThemeRef& theme : ThemeController::Instance(runtime).GetThemes()) {
    const engine::AdOverlayStyle style = AdLook(*theme);
    EXPECT_EQ(style.card, theme->fieldColor) << theme->name;
    EXPECT_EQ(style.title, theme->text) << theme->name;
    EXPECT_NE(style.card, style.closeFace) << theme->name << ": the close control must stand out";
    for (const auto& sprite : {style.panel, style.brick, style.pill, style.disc, style.closeIcon})
      EXPECT_NE(sprite, nullptr) << theme->name;
    // An assertion, because the checks below index up to 5: entries 0 to 3 are the four 2s, 4 the
    // arrow, 5 the merged 8.
    ASSERT_EQ(style.picture.size(), 6u) << theme->name;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(style.picture[static_cast<std::size_t>(i)].label, "2") << theme->name;
    EXPECT_NE(style.picture[4].icon, nullptr) << "an arrow between the group and its merge";
    EXPECT_EQ(style.picture[5].label, "8") << theme->name;
    // The index is the power of two: 8 is 2 to the power 3, so entry 3.
    EXPECT_EQ(style.picture[5].face, theme->spriteColors.at(3)) << "the board's colour for 8";
  }
}

TEST_F(AdLookTest, TheServiceTakesTheThemeInForceWhenAnAdIsShown) {
  ThemeController& themes = ThemeController::Instance(runtime);
  const auto all = themes.GetThemes();
  ASSERT_GE(all.size(), 2u);
  // Two themes in turn: a style fixed at the first read would fail the second pass, provided their
  // field colours differ.
  for (const ThemeRef& theme : {all[1], all[0]}) {
    themes.SetCurrentTheme(theme);
    EXPECT_EQ(engine::AdService::Current(runtime).OverlayStyle().card, theme->fieldColor) << theme->name;
  }
}

}  // namespace
}  // namespace numbricks::content
