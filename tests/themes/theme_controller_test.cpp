/*
 * Checks how ThemeController picks its first theme, and that choosing, saving and buying a theme
 * are separate acts. Themes reach the controller through the runtime's assets under the name
 * "ThemesCollection", so a test registers them before it first asks for the controller. Choosing
 * changes only the current theme and raises ThemeChanged; saving and buying also go through
 * UserProgress into the preferences, where the tests read the stored text back.
 */
#include "themes/theme_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "engine/core/runtime.h"
#include "progress/user_progress.h"

namespace numbricks {
namespace {

// The default price makes a free theme. Each colour table gets one entry so that neither is empty.
ThemeRef MakeTheme(const std::string& name, Price price = {}) {
  auto theme = std::make_shared<ThemePreset>();
  theme->name = name;
  theme->price = price;
  theme->labelColors = {engine::Rgba::Hex(0x000000)};
  theme->spriteColors = {engine::Rgba::Hex(0xffffff)};
  return theme;
}

class ThemeControllerTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so first, second and third already exist here
  // although they are declared further down.
  ThemeControllerTest() {
    runtime.GetLog().SetEcho(false);
    auto collection = std::make_shared<ThemesCollection>();
    collection->themes = {first, second, third};
    runtime.GetAssets().Register<ThemesCollection>("ThemesCollection", collection);
  }

  // Reads the preferences directly, past UserProgress, so it shows what was really saved and not
  // just what is held in memory.
  std::string StoredProgress() const { return prefs.GetString(UserProgress::kKey); }

  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  ThemeRef first = MakeTheme("Sand");
  ThemeRef second = MakeTheme("Night", {PriceType::Coins, 200});
  ThemeRef third = MakeTheme("Sea", {PriceType::Ads, 3});
};

TEST_F(ThemeControllerTest, RestoresTheSavedThemeOrFallsBackToTheFirst) {
  struct Case {
    const char* savedId;
    const char* expected;
  };
  const Case cases[] = {
      {"", "Sand"},      // first run
      {"Night", "Night"},
      {"Sea", "Sea"},
      {"Gone", "Sand"},  // removed from the collection
      {"night", "Sand"}, // names compare case-sensitively
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.savedId);
    // Each case needs a new runtime: the controller belongs to its runtime and would keep the
    // theme restored for the case before.
    engine::MemoryPreferences freshPrefs;
    engine::Runtime fresh(freshPrefs);
    fresh.GetLog().SetEcho(false);
    auto collection = std::make_shared<ThemesCollection>();
    collection->themes = {first, second, third};
    fresh.GetAssets().Register<ThemesCollection>("ThemesCollection", collection);
    // The id has to be in place before the controller is first asked for. An empty id sets
    // nothing, which stands for a first run.
    if (*c.savedId) UserProgress::Current(fresh).SetCurrentThemeId(c.savedId);

    // For "Gone" no theme matches, so Sand is current while the progress record still says "Gone":
    // falling back doesn't overwrite the saved choice.
    EXPECT_EQ(ThemeController::Instance(fresh).CurrentTheme()->name, c.expected);
    // A stale id stays until the next save.
    EXPECT_EQ(UserProgress::Current(fresh).CurrentThemeId(), c.savedId);
  }
}

TEST_F(ThemeControllerTest, EveryAssignmentRaisesThemeChangedEvenForTheCurrentTheme) {
  auto& controller = ThemeController::Instance(runtime);
  std::vector<std::string> seen;
  // Subscribed after the controller exists, so seen holds only the three assignments below and
  // nothing from the restore.
  auto connection = controller.ThemeChanged.Subscribe([&](const ThemeRef& t) { seen.push_back(t->name); });

  controller.SetCurrentTheme(first);  // already current
  controller.SetCurrentTheme(third);
  controller.SetCurrentTheme(third);

  EXPECT_EQ(seen, (std::vector<std::string>{"Sand", "Sea", "Sea"}));
  EXPECT_EQ(controller.CurrentTheme(), third);
  // Choosing is not saving.
  EXPECT_EQ(UserProgress::Current(runtime).CurrentThemeId(), "");
}

// Null is the one assignment here that raises nothing, which lets listeners use the theme they get
// without a null check, as those in the other tests do.
TEST_F(ThemeControllerTest, AnEmptyAssignmentKeepsTheCurrentTheme) {
  auto& controller = ThemeController::Instance(runtime);
  int raised = 0;
  auto connection = controller.ThemeChanged.Subscribe([&](const ThemeRef&) { ++raised; });
  controller.SetCurrentTheme(nullptr);
  EXPECT_EQ(controller.CurrentTheme(), first);
  EXPECT_EQ(raised, 0);
}

TEST_F(ThemeControllerTest, SaveCurrentThemeStoresItsNameInTheProgressRecord) {
  auto& controller = ThemeController::Instance(runtime);
  controller.SetCurrentTheme(second);
  controller.SaveCurrentTheme();
  EXPECT_EQ(UserProgress::Current(runtime).CurrentThemeId(), "Night");
  // Matches the exact text of the record, so a change in how it is written, such as a space after
  // the colon, fails here too.
  EXPECT_NE(StoredProgress().find("\"currentThemeId\":\"Night\""), std::string::npos) << StoredProgress();
}

TEST_F(ThemeControllerTest, GetThemesReturnsAFreshCopyInCollectionOrder) {
  auto& controller = ThemeController::Instance(runtime);
  auto themes = controller.GetThemes();
  ASSERT_EQ(themes, (std::vector<ThemeRef>{first, second, third}));
  // Replacing one entry and dropping another would both show in the next call if the controller
  // handed out its own list.
  themes[0] = third;
  themes.pop_back();
  EXPECT_EQ(controller.GetThemes(), (std::vector<ThemeRef>{first, second, third}));
}

TEST_F(ThemeControllerTest, PurchaseIsRecordedAndSavedBeforeThePurchaseIsAnnounced) {
  auto& controller = ThemeController::Instance(runtime);
  // Purchased means bought, not available: a free theme answers false, so code deciding what a
  // player may use must look at the price as well.
  EXPECT_FALSE(controller.IsThemePurchased(*first));  // free, yet never bought
  EXPECT_FALSE(controller.IsThemePurchased(*second));

  bool ownedWhenRaised = false;
  std::string storedWhenRaised;
  ThemeRef announced;
  // The state is captured inside the handler, because checks made after OnThemePurchased returns
  // couldn't tell whether saving came before or after the announcement.
  auto connection = controller.ThemePurchased.Subscribe([&](const ThemeRef& t) {
    announced = t;
    ownedWhenRaised = controller.IsThemePurchased(*t);
    storedWhenRaised = StoredProgress();
  });
  controller.OnThemePurchased(second);

  EXPECT_EQ(announced, second);
  EXPECT_TRUE(ownedWhenRaised);
  // Night was never made the current theme here, so its name can only be in the record because of
  // the purchase.
  EXPECT_NE(storedWhenRaised.find("\"Night\""), std::string::npos) << storedWhenRaised;
  EXPECT_FALSE(controller.IsThemePurchased(*third));
}

TEST_F(ThemeControllerTest, TheControllerIsOnePerRuntime) {
  EXPECT_EQ(&ThemeController::Instance(runtime), &ThemeController::Instance(runtime));
  ThemeController::Instance(runtime).SetCurrentTheme(third);
  engine::MemoryPreferences otherPrefs;
  engine::Runtime other(otherPrefs);
  other.GetLog().SetEcho(false);
  // The other runtime has no collection: a plain fallback, not this runtime's choice.
  EXPECT_NE(ThemeController::Instance(other).CurrentTheme(), third);
}

// Runs without the fixture, which would register a filled collection.
TEST(ThemeControllerFallback, AMissingOrEmptyCollectionGivesAUsablePlainTheme) {
  for (bool registerEmpty : {false, true}) {
    SCOPED_TRACE(registerEmpty ? "empty collection" : "no collection");
    engine::MemoryPreferences prefs;
    engine::Runtime runtime(prefs);
    runtime.GetLog().SetEcho(false);
    if (registerEmpty)
      runtime.GetAssets().Register<ThemesCollection>("ThemesCollection", std::make_shared<ThemesCollection>());

    auto& controller = ThemeController::Instance(runtime);
    // Stops the test on null, since the lines below dereference the theme.
    ASSERT_NE(controller.CurrentTheme(), nullptr);
    EXPECT_FALSE(controller.CurrentTheme()->labelColors.empty());
    EXPECT_FALSE(controller.CurrentTheme()->spriteColors.empty());
    // The fallback is listed as well, so a list of themes built from GetThemes is not empty.
    EXPECT_EQ(controller.GetThemes().size(), 1u);
    EXPECT_EQ(controller.CurrentTheme()->price.value, 0);
    EXPECT_TRUE(runtime.GetLog().Contains("ThemesCollection"));
  }
}

}  // namespace
}  // namespace numbricks
