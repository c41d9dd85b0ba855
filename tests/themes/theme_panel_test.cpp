/*
 * Runs a ThemePanel in a headless runtime on the four fixture themes and checks what the player
 * would see and what gets saved. A test first sets any earlier progress, then calls Build, Open
 * and Tap, because the theme controller reads the saved theme once, when it is created. A tap
 * travels from the tile's button through ThemePreview to the panel, which changes the current
 * theme and then picks the play or the purchase button. The results are read back from the
 * widgets, the controller and the progress record.
 */
#include "themepanel/theme_panel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/platform/headless/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "progress/user_progress.h"
#include "shell/monetize_button.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"
#include "themes/theme_fixture.h"

namespace numbricks {
namespace {

// A tile with three sample bricks, one board part, a price, an ads icon and
// two check marks.
engine::PrefabRef TilePrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "Tile";
  // ThemePreview::OnCreate subscribes to the button only if the reference is set, so a tile whose
  // button is still unset by then would never report a tap.
  prefab->build = [](engine::GameObject& root) {
    auto& scene = root.GetScene();
    auto& tile = root.AddComponent<ThemePreview>();
    auto& tap = scene.CreateObject("Tap", &root);
    tap.AddComponent<engine::ui::Image>();
    tile.button = &tap.AddComponent<engine::ui::Button>();
    // Three bricks use entries 0 to 2 of the five sprite colours that MakeTheme fills in by
    // default.
    for (int i = 0; i < 3; ++i)
      tile.bricks.emplace_back(&scene.CreateObject("Brick" + std::to_string(i), &root).AddComponent<engine::ui::Image>());
    tile.background.emplace_back(&scene.CreateObject("Board", &root).AddComponent<engine::ui::Image>());
    tile.price = &scene.CreateObject("Price", &root).AddComponent<engine::ui::Text>();
    tile.ads = &scene.CreateObject("Ads", &root).AddComponent<engine::ui::Image>();
    tile.checkMarks = {&scene.CreateObject("Check", &root), &scene.CreateObject("Frame", &root)};
  };
  return prefab;
}

class ThemePanelTest : public ::testing::Test {
 protected:
  ThemePanelTest() {
    runtime.GetLog().SetEcho(false);
    // The controller loads the collection in its constructor and keeps that list, so the themes
    // must be registered before anything asks for the controller. Otherwise it would run on its
    // plain theme.
    themes.Register(runtime.GetAssets());
  }

  // The panel as a scene builds it; progress set before this is in place
  // when the panel is created.
  void Build() {
    auto& scene = runtime.ActiveScene();
    scene.BeginBatch();
    auto& backdrop = scene.CreateObject("Backdrop");
    screen = &backdrop.AddComponent<engine::ui::Image>();
    // The backdrop stands for the rest of the screen: it lies outside the panel and changes colour
    // only through ThemeChanged, so it shows that a preview reaches beyond the tiles.
    backdrop.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Background;

    toggle = &scene.CreateObject("Themes").AddComponent<engine::ui::Toggle>();
    content = &scene.CreateObject("Content");
    content->SetActive(false);
    close = &scene.CreateObject("Close", content).AddComponent<engine::ui::Button>();
    play = &scene.CreateObject("Play", content);
    auto& purchaseObject = scene.CreateObject("Purchase", content);
    purchase = &purchaseObject.AddComponent<MonetizeButton>();
    purchase->buy = &scene.CreateObject("Buy", &purchaseObject).AddComponent<engine::ui::Button>();
    purchase->watchAds = &scene.CreateObject("WatchAds", &purchaseObject).AddComponent<engine::ui::Button>();
    purchase->getCoins = &scene.CreateObject("GetCoins", &purchaseObject).AddComponent<engine::ui::Button>();
    purchase->loading = &scene.CreateObject("Loading", &purchaseObject);
    auto& tiles = scene.CreateObject("Tiles", content);

    panel = &scene.CreateObject("ThemePanel").AddComponent<ThemePanel>();
    // SetUp reads the prefab, the tile parent and the purchase button to make the tiles and
    // subscribe to purchases, so these fields have to be filled before it runs.
    panel->showToggle = toggle;
    panel->content = content;
    panel->hideButtons = {close};
    panel->themePreviewPrefab = TilePrefab();
    panel->themePreviewParent = &tiles;
    panel->playButton = play;
    panel->monetizeButton = purchase;
    scene.EndBatch();
    // SetThemeColor subscribes to ThemeChanged in Start, which runs in a frame, so one step is
    // needed before a tap can recolour the backdrop.
    driver.Step();
  }

  void Open() { toggle->SetIsOn(true); }
  // Compares pointers, not names; this works because the controller hands out the same shared
  // themes the fixture registered. A missing tile throws, so the test fails with the theme's name
  // instead of using a null tile.
  ThemePreview& Tile(const ThemeRef& theme) {
    for (const auto& tile : panel->Tiles())
      if (tile->Theme() == theme) return *tile;
    throw std::runtime_error("no tile for " + theme->name);
  }
  void Tap(const ThemeRef& theme) { Tile(theme).button->Click(); }
  std::string PriceOf(const ThemeRef& theme) { return Tile(theme).price->text; }
  bool AdsIconOf(const ThemeRef& theme) { return Tile(theme).ads->gameObject().ActiveSelf(); }
  bool PurchaseShown() { return purchase->gameObject().ActiveSelf(); }
  // The first call creates the controller and restores the saved theme, so a saved id must be set
  // before it.
  const ThemeRef& Current() { return ThemeController::Instance(runtime).CurrentTheme(); }
  UserProgress& progress() { return UserProgress::Current(runtime); }

  // Members are constructed in the order of declaration: the runtime needs the preferences, and
  // the driver needs the runtime.
  engine::MemoryPreferences prefs;
  engine::Runtime runtime{prefs};
  engine::HeadlessDriver driver{runtime};
  testing::ThemeSet themes;
  // The pointers from here down are null until Build fills them; a second Build points them at the
  // newer objects.
  engine::ui::Image* screen = nullptr;
  engine::ui::Toggle* toggle = nullptr;
  engine::GameObject* content = nullptr;
  engine::ui::Button* close = nullptr;
  engine::GameObject* play = nullptr;
  MonetizeButton* purchase = nullptr;
  ThemePanel* panel = nullptr;
};

TEST_F(ThemePanelTest, MakesOneTileAPieceInCollectionOrder) {
  Build();
  ASSERT_EQ(panel->Tiles().size(), 4u);
  const auto all = themes.All();
  auto& parent = *panel->themePreviewParent;
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(panel->Tiles()[i]->Theme(), all[i]);
    EXPECT_EQ(&panel->Tiles()[i]->gameObject(), &parent.Child(i));
  }
  // SetUp ends with UpdateButtons, which records the starting theme as usable because its price is
  // 0.
  EXPECT_EQ(panel->LastAvailableTheme(), themes.free);
}

TEST_F(ThemePanelTest, ALockedThemePreviewsOnTheWholeScreenAndClosingGoesBack) {
  Build();
  Open();
  Tap(themes.coins);
  EXPECT_EQ(Current(), themes.coins);
  EXPECT_EQ(screen->color, themes.coins->background) << "the whole screen recolours at once";
  EXPECT_TRUE(PurchaseShown());
  EXPECT_FALSE(play->ActiveSelf());
  EXPECT_EQ(purchase->Item(), "Gold");
  EXPECT_EQ(purchase->Price(), themes.coins->price);

  // Gold costs 100 and is not owned, so UpdateButtons returned before recording it as the last
  // usable theme. Hide therefore still finds Free and saves that.
  close->Click();
  EXPECT_FALSE(content->ActiveSelf());
  EXPECT_EQ(Current(), themes.free);
  EXPECT_EQ(screen->color, themes.free->background);
  EXPECT_EQ(progress().CurrentThemeId(), "Free");
  // Looks at the stored text itself, so the choice must have reached the preferences and not just
  // the record in memory.
  EXPECT_NE(prefs.GetString(UserProgress::kKey).find("\"currentThemeId\":\"Free\""), std::string::npos);
}

TEST_F(ThemePanelTest, AnAvailableThemeShowsPlayAndIsTheOneClosingSaves) {
  struct Case {
    const char* what;
    ThemeRef theme;
    bool boughtEarlier;
  };
  const Case cases[] = {
      {"another free theme", themes.alsoFree, false},
      {"a theme bought earlier", themes.ads, true},
  };
  Build();
  for (const auto& c : cases) {
    // Written straight to the progress record, so no ThemePurchased is raised; the panel notices
    // because UpdateButtons asks the record again on the tap.
    if (c.boughtEarlier) progress().OnItemPurchased(c.theme->name);
    Open();
    Tap(c.theme);
    EXPECT_EQ(Current(), c.theme) << c.what;
    EXPECT_TRUE(play->ActiveSelf()) << c.what;
    EXPECT_FALSE(PurchaseShown()) << c.what;
    close->Click();
    EXPECT_EQ(Current(), c.theme) << c.what;
    EXPECT_EQ(progress().CurrentThemeId(), c.theme->name) << c.what;
  }
}

TEST_F(ThemePanelTest, BuyingWithCoinsOwnsTheThemeAndClosingKeepsIt) {
  // Exactly the price of Gold, so the purchase is affordable and leaves 0 coins.
  progress().SetCoins(100);
  Build();
  Open();
  Tap(themes.coins);
  ASSERT_TRUE(purchase->buy->gameObject().ActiveSelf());
  EXPECT_EQ(PriceOf(themes.coins), "100");

  purchase->buy->Click();
  EXPECT_EQ(progress().Coins(), 0);
  EXPECT_TRUE(progress().IsItemPurchased("Gold"));
  // OnPurchaseComplete goes through the controller, whose ThemePurchased signal makes the tiles
  // redraw; the price text then becomes empty.
  EXPECT_EQ(PriceOf(themes.coins), "") << "the purchase redraws every tile";
  EXPECT_TRUE(play->ActiveSelf());
  EXPECT_FALSE(PurchaseShown());
  EXPECT_EQ(panel->LastAvailableTheme(), themes.coins);

  close->Click();
  EXPECT_EQ(Current(), themes.coins);
  EXPECT_EQ(progress().CurrentThemeId(), "Gold");
}

TEST_F(ThemePanelTest, AFreeThemeTileShowsNoPriceWhetherOrNotItWasRecorded) {
  for (bool recorded : {false, true}) {
    // A price below 1 makes a theme available before the purchase record is consulted, so
    // recording Paper must change nothing. The second Build adds another panel to the same
    // runtime, and the helpers then read the new one.
    if (recorded) progress().OnItemPurchased("Paper");
    Build();
    EXPECT_EQ(PriceOf(themes.alsoFree), "") << recorded;
    EXPECT_FALSE(AdsIconOf(themes.alsoFree)) << recorded;
    EXPECT_EQ(PriceOf(themes.ads), "3") << recorded;
    EXPECT_TRUE(AdsIconOf(themes.ads)) << recorded;
    EXPECT_FALSE(AdsIconOf(themes.coins)) << recorded << ": a coins price has no ads icon";
    EXPECT_EQ(Tile(themes.ads).price->color, themes.ads->text) << "the tile speaks in its own theme";
    // Entry 2 of Neon is {0.3, 0.2, 0.5, 0.8}: its shade, then 0.1 times the index, then the two
    // fixed values.
    EXPECT_EQ(Tile(themes.ads).bricks[2]->color, themes.ads->spriteColors[2]);
    EXPECT_EQ(Tile(themes.ads).background[0]->color, themes.ads->fieldColor);
  }
}

TEST_F(ThemePanelTest, OnlyTheCurrentThemesTileShowsItsCheckMarks) {
  Build();
  Open();
  // None of these is the starting theme, so each tap has to move the marks from one tile to
  // another.
  for (const auto& theme : {themes.ads, themes.alsoFree, themes.coins}) {
    Tap(theme);
    for (const auto& tile : panel->Tiles()) {
      const bool current = tile->Theme() == theme;
      for (const auto& mark : tile->checkMarks)
        EXPECT_EQ(mark->ActiveSelf(), current) << "tapped " << theme->name << ", tile " << tile->Theme()->name;
    }
  }
}

TEST_F(ThemePanelTest, AWatchedAdCountsAtOnceButTheTileNumberWaitsForARedraw) {
  Build();
  Open();
  Tap(themes.ads);
  ASSERT_EQ(purchase->Item(), "Neon");

  // The reward raises the count to 1, but neither ThemeChanged nor ThemePurchased follows, so the
  // tile keeps its old text.
  purchase->GetReward(MonetizeButton::kAdWatched);
  EXPECT_EQ(progress().GetItemPurchaseProgress("Neon"), 1);
  EXPECT_EQ(PriceOf(themes.ads), "3");
  EXPECT_FALSE(progress().IsItemPurchased("Neon"));

  Tap(themes.free);  // a theme change redraws every tile
  // The price of 3 less the one ad watched.
  EXPECT_EQ(PriceOf(themes.ads), "2");

  Tap(themes.ads);
  // This is the second ad, one short of the price of 3, so the theme is still not owned.
  purchase->GetReward(MonetizeButton::kAdWatched);
  EXPECT_FALSE(progress().IsItemPurchased("Neon"));
  purchase->GetReward(MonetizeButton::kAdWatched);
  EXPECT_TRUE(progress().IsItemPurchased("Neon")) << "the third ad buys it";
  EXPECT_EQ(PriceOf(themes.ads), "");
  EXPECT_TRUE(play->ActiveSelf());
}

TEST_F(ThemePanelTest, AdsWatchedEarlierToThePriceBuyAtOnceWithoutShowingThePurchaseButton) {
  // The count already equals the price, so SetPrice completes the purchase inside the tap.
  // UpdateButtons then runs a second time within the first call, which must check ownership again
  // before it shows the purchase button.
  progress().SetItemPurchaseProgress("Neon", 3);
  Build();
  Open();
  Tap(themes.ads);
  EXPECT_TRUE(progress().IsItemPurchased("Neon"));
  EXPECT_TRUE(play->ActiveSelf());
  EXPECT_FALSE(PurchaseShown()) << "play and purchase are never shown together";
}

TEST_F(ThemePanelTest, ASavedThemeThatIsNoLongerOwnedFallsBackToTheFirstOnClose) {
  progress().SetCurrentThemeId("Gold");  // saved by an older run, never bought
  Build();
  EXPECT_EQ(Current(), themes.coins);
  // Gold is current but not owned, so UpdateButtons recorded no usable theme. Hide then takes the
  // first theme of the collection.
  EXPECT_EQ(panel->LastAvailableTheme(), nullptr);
  Open();
  close->Click();
  EXPECT_EQ(Current(), themes.free);
  EXPECT_EQ(progress().CurrentThemeId(), "Free");
}

}  // namespace
}  // namespace numbricks
