#include "content/main_scene.h"

#include <vector>

#include "content/banner_slot.h"
#include "content/content.h"
#include "art/icons.h"
#include "content/game_catalogue.h"
#include "content/board_window.h"
#include "content/game_title.h"
#include "content/how_to_panel.h"
#include "content/purchase_caption.h"
#include "content/reduced_motion_toggle.h"
#include "content/save_notice_view.h"
#include "content/scores_view.h"
#include "content/screen_arranger.h"
#include "content/screen_arrangement.h"
#include "content/spinner.h"
#include "art/sprites.h"
#include "content/theme_tile.h"
#include "content/tile_grid.h"
#include "games/template/widgets.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen_style.h"
#include "hud/coins_counter.h"
#include "hud/escape_key.h"
#include "hud/shortcut_keys.h"
#include "hud/new_best_mark.h"
#include "hud/panel.h"
#include "hud/panel_shade.h"
#include "hud/pause.h"
#include "shell/focus_pause.h"
#include "hud/quit_button.h"
#include "hud/restart_button.h"
#include "hud/undo_button.h"
#include "hud/score_counter.h"
#include "hud/sfx_button.h"
#include "hud/top_score_counter.h"
#include "shell/ads_controller.h"
#include "shell/game_over_ads.h"
#include "shell/game_selector.h"
#include "shell/monetize_button.h"
#include "shell/price_label.h"
#include "themes/set_camera_color.h"
#include "themepanel/theme_panel.h"

namespace numbricks::content {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Toggle;

constexpr Vec2 kBottomLeft{0, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};

// The bands of the portrait canvas left to the shell: the game shown takes
// the middle (its layout says where), the HUD the top, the controls,
// navigation and banner the bottom. In landscape the bands keep their places
// in the HUD column (InHudColumn), and so do the cards of the views opened
// over the board: beside it, where they leave it in sight.
constexpr const engine::ui::ScreenStyle& kStyle = engine::ui::kScreenStyle;
constexpr float kWidth = kStyle.canvas.Width();
constexpr float kMiddle = kStyle.canvas.CentreX();
// How long the best card's badge shows when this game beats the best.
constexpr float kNewBestFlash = 1.8f;

// The controls the views are wired to, gathered while the screen is built.
struct Controls {
  Toggle* restart = nullptr;
  Toggle* pause = nullptr;
  Toggle* themes = nullptr;
  Toggle* quit = nullptr;
  Toggle* help = nullptr;
  Toggle* scores = nullptr;
  Button* sound = nullptr;
  Button* undo = nullptr;
  engine::ui::Text* gameName = nullptr;
  Button* next = nullptr;
  Button* previous = nullptr;
  std::vector<engine::Ref<Toggle>> pages;
  GameObject* navigation = nullptr;
  GameObject* restartControl = nullptr;
  PriceLabel* gamePrice = nullptr;
  MonetizeButton* gamePurchase = nullptr;
};

GameObject& Root(Scene& scene, const char* name, int sortingOrder) {
  auto& root = scene.CreateObject(name);
  root.rect.Stretch();
  root.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
  return root;
}

// ------------------------------------------------------------------ the HUD

// A small "NEW BEST" pill in the theme's accent, hidden until a NewBestMark shows it.
GameObject& NewBestPill(GameObject& parent, const char* name, const Placement& at) {
  auto& pill = Node(parent, name, at);
  Card(pill, ColorType::Sprite, -1, static_cast<int>(at.size.y / 2));
  pill.GetComponent<SetThemeColor>()->index = 4;
  Caption(pill, "Label", {{0, 0}, at.size}, "NEW BEST", at.size.y * kStyle.fonts.pillShare, true, ColorType::Background);
  pill.SetActive(false);
  return pill;
}

engine::ui::Text& Counter(GameObject& card, const char* caption, engine::ui::SpriteRef icon) {
  const auto& hud = kStyle.hud;
  const Vec2 size = card.rect.sizeDelta;
  const float captionY = size.y / 2 - hud.captionDrop;
  auto& head = Node(card, "Caption", {{icon ? hud.iconInset : 0.f, captionY}, {size.x, hud.captionHeight}});
  auto& text = head.AddComponent<engine::ui::Text>();
  text.text = caption;
  text.fontSize = kStyle.fonts.caption;
  text.bold = true;
  Theme(head, ColorType::Text, 0, kStyle.shades.caption);
  if (icon) Icon(card, "Icon", {{hud.iconX, captionY}, {hud.iconSide, hud.iconSide}}, std::move(icon), ColorType::Text);
  auto& value = Node(card, "Value", {{0, hud.valueY}, {size.x - kStyle.margins.text, hud.valueHeight}});
  auto& number = value.AddComponent<engine::ui::Text>();
  number.text = "0";
  number.fontSize = kStyle.fonts.counter;
  number.bold = true;
  Theme(value, ColorType::Text);
  return number;
}

void BuildHud(GameObject& screen, Controls& controls) {
  const auto& hud = kStyle.hud;
  const float topBar = kStyle.bands.topBar;
  auto& coins = Node(screen, "Coins", InHudColumn({{hud.coinsX, topBar}, hud.coins, kBottomLeft}));
  Card(coins, ColorType::Field, -1, static_cast<int>(hud.coins.y / 2));
  Icon(coins, "CoinIcon", {{hud.coinIconX, 0}, {hud.coinIcon, hud.coinIcon}}, art::CoinIcon(), ColorType::Sprite, 5);
  auto& coinValue = Node(coins, "Value", {{hud.coinValueX, 0}, hud.coinValue});
  auto& coinText = coinValue.AddComponent<engine::ui::Text>();
  coinText.text = "0";
  coinText.fontSize = kStyle.fonts.coins;
  coinText.bold = true;
  coinText.align = engine::ui::Text::Align::Left;
  Theme(coinValue, ColorType::Text);
  coinValue.AddComponent<CoinsCounter>();

  controls.quit = &RoundToggle(screen, "Quit", InHudColumn({{hud.quitX, topBar}, {kStyle.controls.smallRound, kStyle.controls.smallRound}, kBottomLeft}),
                               art::PowerIcon());
  // The scores of the game shown, beside quit: the crown the best card wears.
  controls.scores = &RoundToggle(screen, "Scores", InHudColumn({{hud.scoresX, topBar}, {kStyle.controls.smallRound, kStyle.controls.smallRound}, kBottomLeft}),
                                 art::CrownIcon());

  auto& score = Node(screen, "ScoreCard", InHudColumn({{hud.scoreX, kStyle.bands.score}, hud.card, kBottomLeft}));
  Card(score, ColorType::Field);
  Counter(score, "SCORE", nullptr).gameObject().AddComponent<ScoreCounter>();
  auto& best = Node(screen, "BestCard", InHudColumn({{hud.bestX, kStyle.bands.score}, hud.card, kBottomLeft}));
  Card(best, ColorType::Field);
  Counter(best, "BEST", art::CrownIcon()).gameObject().AddComponent<TopScoreCounter>();
  // Flashes over the top of the best card when this game beats the best.
  auto& flash = best.AddComponent<NewBestMark>();
  flash.mark = &NewBestPill(best, "NewBest", {{0, hud.newBestY}, {hud.newBestWidth, kStyle.controls.pill}});
  flash.flashFor = kNewBestFlash;
}

// ------------------------------------------------- navigation and controls

void BuildNavigation(GameObject& screen, Controls& controls, int pages) {
  const auto& nav = kStyle.navigation;
  const float dotSide = kStyle.controls.pageDot;
  const Vec2 arrow{kStyle.controls.smallRound, kStyle.controls.smallRound};
  auto& navigation =
      Node(screen, "Navigation", InHudColumn({{kMiddle, kStyle.bands.navigation}, {kWidth, nav.height}, kBottomLeft}));
  controls.navigation = &navigation;
  controls.previous = &RoundButton(navigation, "Previous", {{-nav.arrowX, 0}, arrow}, art::ArrowLeftIcon());
  controls.next = &RoundButton(navigation, "Next", {{nav.arrowX, 0}, arrow}, art::ArrowRightIcon());

  // The name of the game shown above its page dot.
  auto& name = Caption(navigation, "GameName", {nav.name, nav.nameSize}, "", kStyle.fonts.gameName, true);
  controls.gameName = &name;
  auto& dots = Node(navigation, "Pages", {nav.pages, nav.pagesSize});
  dots.AddComponent<engine::ui::LayoutGroup>().spacing = kStyle.controls.pageSpacing;
  for (int i = 0; i < pages; ++i) {
    auto& dot = Node(dots, "Page" + std::to_string(i), {{0, 0}, {dotSide, dotSide}});
    auto& ring = dot.AddComponent<engine::ui::Image>();
    ring.sprite = art::CircleSprite(static_cast<int>(dotSide));
    ring.raycastTarget = false;
    Theme(dot, ColorType::Field);
    auto& fill = Node(dot, "On", {{0, 0}, {dotSide, dotSide}});
    auto& fillImage = fill.AddComponent<engine::ui::Image>();
    fillImage.sprite = art::CircleSprite(static_cast<int>(dotSide));
    fillImage.raycastTarget = false;
    Theme(fill, ColorType::Text);
    auto& page = dot.AddComponent<Toggle>();
    page.interactable = false;  // an indicator: the arrows step
    page.graphic = &fill;
    controls.pages.emplace_back(&page);
  }

  // The selector keeps the price and purchase of a game hidden; they sit
  // where a locked game would show them.
  auto& price = Node(navigation, "GamePrice", {nav.price, nav.priceSize});
  controls.gamePrice = &price.AddComponent<PriceLabel>();
  controls.gamePrice->priceText = &price.AddComponent<engine::ui::Text>();
  Theme(price, ColorType::Text);
  auto& purchase = Node(navigation, "GamePurchase", {{0, 0}, nav.purchaseSize});
  controls.gamePurchase = &purchase.AddComponent<MonetizeButton>();
}

void BuildControls(GameObject& screen, Controls& controls) {
  const float side = kStyle.controls.round;
  auto& bar = Node(screen, "Controls", InHudColumn({{kMiddle, kStyle.bands.controls}, {kWidth, side}, kBottomLeft}));
  bar.AddComponent<engine::ui::LayoutGroup>().spacing = kStyle.controls.barSpacing;
  const Placement at{{0, 0}, {side, side}};
  controls.restart = &RoundToggle(bar, "Restart", at, art::RestartIcon());
  controls.restartControl = &controls.restart->gameObject();
  controls.undo = &RoundButton(bar, "Undo", at, art::UndoIcon());
  controls.undo->gameObject().AddComponent<UndoButton>();
  controls.pause = &RoundToggle(bar, "Pause", at, art::PauseIcon());
  controls.themes = &RoundToggle(bar, "Themes", at, art::PaletteIcon());
  controls.help = &RoundToggle(bar, "Help", at, nullptr);
  Caption(controls.help->gameObject(), "Mark", at, "?", kStyle.fonts.heading, true);

  auto& soundButton = RoundButton(bar, "Sound", at, art::SoundOnIcon());
  controls.sound = &soundButton;
  auto& sfx = soundButton.gameObject().AddComponent<SfxButton>();
  sfx.icon = soundButton.gameObject().Find("Icon")->GetComponent<engine::ui::Image>();
  sfx.sfxOn = {{"SfxOn", 1}, art::SoundOnIcon()};
  sfx.sfxOff = {{"SfxOff", 0}, art::SoundOffIcon()};
  soundButton.Clicked.Subscribe(sfx, [&sfx] { sfx.ChangeState(); });
}

void BuildBanner(GameObject& screen, AdsController& ads) {
  const float height = kStyle.bands.banner;
  auto& banner = Node(screen, "Banner", InHudColumn({{kMiddle, height / 2}, {kWidth, height}, kBottomLeft}));
  auto& strip = banner.AddComponent<engine::ui::Image>();
  strip.raycastTarget = false;
  Theme(banner, ColorType::Field, 0, kStyle.shades.banner);
  auto& house = Fill(banner, "House");
  house.SetActive(false);
  Caption(house, "Label", {{0, 0}, kStyle.hud.bannerLabel}, "Advertisement", kStyle.fonts.caption, false, ColorType::Text,
          kStyle.shades.hint);
  auto& slot = banner.AddComponent<BannerSlot>();
  slot.ads = &ads;
  slot.loadedView = &house;
}

// ------------------------------------------------------------- the views

// A dialog over a shade: a title, a line of text, a cancel and a confirm
// button. The focus starts on cancel, so a Return pressed at once (by a
// player who meant the board) loses nothing.
struct Dialog {
  Panel* panel;
  GameObject* confirm;
};

Dialog ConfirmDialog(GameObject& overlays, const char* name, Toggle& opener, const char* title, const char* line,
                     const char* confirmText) {
  auto& holder = Fill(overlays, name);
  auto& content = Fill(holder, "Dialog");
  content.SetActive(false);
  const auto& dialog = kStyle.dialog;
  auto& shade = Backdrop(content, kStyle.shades.backdrop);
  auto& card = Node(content, "Card", InHudColumn({{0, 0}, dialog.card, kCentre}));
  Card(card, ColorType::Field).raycastTarget = true;  // a click on the card is not one outside it
  Caption(card, "Title", {{0, dialog.titleY}, {dialog.textWidth, dialog.titleHeight}}, title, kStyle.fonts.dialogTitle,
          true);
  Caption(card, "Text", {{0, dialog.lineY}, {dialog.textWidth, dialog.lineHeight}}, line, kStyle.fonts.dialogLine, false,
          ColorType::Text, kStyle.shades.line);
  auto& cancel =
      WideButton(card, "Cancel", {{-dialog.buttonX, dialog.buttonY}, dialog.button}, "Cancel", ColorType::Empty, 0);
  auto& confirm = WideButton(card, "Confirm", {{dialog.buttonX, dialog.buttonY}, dialog.button}, confirmText);

  auto& panel = holder.AddComponent<Panel>();
  panel.showToggle = &opener;
  panel.content = &content;
  panel.hideButtons = {&cancel};
  panel.defaultButton = &cancel;
  shade.gameObject().AddComponent<PanelShade>().panel = &panel;
  return {&panel, &confirm.gameObject()};
}

// A row that switches reduced motion: a box that shows a check mark while on,
// and its caption; the whole row takes the taps.
void ReducedMotionSwitch(GameObject& parent, const Placement& at) {
  auto& row = Node(parent, "ReducedMotion", at);
  Card(row, ColorType::Empty, -1, kStyle.radii.button).raycastTarget = true;
  const float box = at.size.y * kStyle.controls.boxShare;
  const float pad = at.size.y * kStyle.paddings.controlShare;
  auto& check = Node(row, "Box", {{-at.size.x / 2 + pad + box / 2, 0}, {box, box}});
  Card(check, ColorType::Field, -1, kStyle.radii.box);
  const float checkSide = box * kStyle.controls.checkShare;
  auto& mark = Icon(check, "Check", {{0, 0}, {checkSide, checkSide}}, art::CheckIcon(), ColorType::Text);
  const float left = -at.size.x / 2 + 2 * pad + box;
  const float right = at.size.x / 2 - pad;
  Caption(row, "Label", {{(left + right) / 2, 0}, {right - left, at.size.y}}, "Reduce motion",
          at.size.y * kStyle.fonts.labelShare,
          true)
      .align = engine::ui::Text::Align::Left;
  mark.gameObject().SetActive(false);  // the row shows the setting when it comes into view
  auto& toggle = row.AddComponent<Toggle>();
  toggle.graphic = &mark.gameObject();
  row.AddComponent<ReducedMotionToggle>().toggle = &toggle;
}

Panel& PauseMenu(GameObject& overlays, Toggle& opener) {
  auto& holder = Fill(overlays, "PauseMenu");
  auto& content = Fill(holder, "Paused");
  content.SetActive(false);
  content.AddComponent<Pause>();
  const auto& pause = kStyle.pause;
  auto& shade = Backdrop(content, kStyle.shades.backdrop);
  // A card like the confirmations': the pause mark, the word, the way back,
  // and under it the one setting that changes how the boards move.
  auto& card = Node(content, "Card", InHudColumn({{kMiddle, pause.y}, pause.card, kBottomLeft}));
  Card(card, ColorType::Field).raycastTarget = true;
  auto& mark = Node(card, "Mark", {{0, pause.markY}, {pause.mark, pause.mark}});
  mark.AddComponent<engine::ui::Image>().sprite = art::CircleSprite(static_cast<int>(pause.mark));
  mark.GetComponent<engine::ui::Image>()->raycastTarget = false;
  Theme(mark, ColorType::Empty);
  Icon(mark, "Icon", {{0, 0}, {pause.markIcon, pause.markIcon}}, art::PauseIcon(), ColorType::Text);
  Caption(card, "Title", {{0, pause.titleY}, pause.titleSize}, "Paused", kStyle.fonts.title, true);
  auto& resume = WideButton(content, "Resume", InHudColumn({{kMiddle, pause.resumeY}, pause.resume, kBottomLeft}),
                            "Resume", ColorType::Sprite, 3, art::PlayIcon());
  ReducedMotionSwitch(card, {{0, pause.motionY}, pause.motion});
  auto& panel = holder.AddComponent<Panel>();
  panel.showToggle = &opener;
  panel.content = &content;
  panel.hideButtons = {&resume};
  panel.defaultButton = &resume;
  shade.gameObject().AddComponent<PanelShade>().panel = &panel;
  return panel;
}

// The how-to of the game shown: its name, a row of bricks that becomes one,
// its rules in a few lines, and the way back to the board.
HowToPanel& HowToView(GameObject& overlays, Toggle& opener, GameSelector& selector) {
  constexpr int kTiles = 4;
  constexpr int kLines = 3;
  constexpr const auto& howTo = kStyle.howTo;
  constexpr float kTile = howTo.tile;
  constexpr float kTileStep = howTo.tileStep;
  // The tile after the arrow stands half a tile further; the arrow a quarter
  // tile back from where a fifth tile would stand.
  constexpr float kAfterShift = kTile * 0.5f;
  constexpr float kArrowX = kTileStep * kTiles - kTile * 0.25f;
  auto& holder = Fill(overlays, "HowTo");
  auto& content = Fill(holder, "Sheet");
  content.SetActive(false);
  auto& shade = Backdrop(content, kStyle.shades.backdrop);
  auto& card = Node(content, "Card", InHudColumn({{kMiddle, howTo.y}, howTo.card, kBottomLeft}));
  Card(card, ColorType::Field).raycastTarget = true;
  auto& panel = holder.AddComponent<HowToPanel>();
  panel.selector = &selector;
  panel.tileSize = kTile;
  panel.tileStep = kTileStep;
  panel.card = &card;
  panel.pictureRow = howTo.titleY - howTo.tilesY;
  panel.title =
      &Caption(card, "Title", {{0, howTo.titleY}, {howTo.textWidth, howTo.titleHeight}}, "", kStyle.fonts.title, true);

  // Before, an arrow, after: centred in the card.
  const float rowWidth = kTileStep * (kTiles + 1) + kTile;
  const float left = -rowWidth / 2 + kTile / 2;
  for (int i = 0; i <= kTiles; ++i) {
    const bool after = i == kTiles;
    const float x = left + kTileStep * static_cast<float>(i) + (after ? kAfterShift : 0);
    auto& tile = Node(card, after ? "After" : "Before" + std::to_string(i), {{x, howTo.tilesY}, {kTile, kTile}});
    Card(tile, ColorType::Sprite, -1, kStyle.radii.tile);
    tile.GetComponent<SetThemeColor>()->index = after ? 3 : 1;
    auto& number = Caption(tile, "Number", {{0, 0}, {kTile, kTile}}, "", kStyle.fonts.tileNumber, true,
                           ColorType::Label);
    number.gameObject().GetComponent<SetThemeColor>()->index = after ? 3 : 1;
    if (after)
      panel.afterTile = &number;
    else
      panel.beforeTiles.emplace_back(&number);
  }
  panel.arrow = &Icon(card, "Arrow", {{left + kArrowX, howTo.tilesY}, {howTo.arrow, howTo.arrow}}, art::ArrowRightIcon())
                     .gameObject();

  for (int i = 0; i < kLines; ++i) {
    const float y = howTo.firstRuleY - howTo.ruleStep * static_cast<float>(i);
    auto& line = Caption(card, "Rule" + std::to_string(i), {{0, y}, {howTo.textWidth, howTo.ruleHeight}}, "",
                         kStyle.fonts.body, false, ColorType::Text, kStyle.shades.rules);
    panel.ruleLines.emplace_back(&line);
  }
  // The keyboard's way round, for every game alike.
  panel.keyLines = {
      &Caption(card, "Keys", {{0, howTo.keysY}, {howTo.textWidth, howTo.keysHeight}},
               "Keys: arrows and Return play, Tab buttons, PgUp/PgDn games,", kStyle.fonts.small, false, ColorType::Text,
               kStyle.shades.hint),
      &Caption(card, "MoreKeys", {{0, howTo.moreKeysY}, {howTo.textWidth, howTo.keysHeight}},
               "T themes, P pause, M sound, R restart, Backspace undo, H help", kStyle.fonts.small, false, ColorType::Text,
               kStyle.shades.hint)};
  auto& done = WideButton(card, "GotIt", {{0, howTo.doneY}, howTo.done}, "Got it", ColorType::Sprite, 3, art::CheckIcon());
  panel.showToggle = &opener;
  panel.content = &content;
  panel.hideButtons = {&done};
  panel.defaultButton = &done;
  shade.gameObject().AddComponent<PanelShade>().panel = &panel;
  return panel;
}

GameObject& GameOverView(GameObject& overlays) {
  // Where the shown game's layout says (the selector places it): the final
  // score on the left, the way to a new board on the right.
  constexpr const auto& over = kStyle.gameOver;
  constexpr Vec2 kSize = over.card;
  auto& view = Node(overlays, "GameOver", {{kMiddle, over.bottom + kSize.y / 2}, kSize, kBottomLeft});
  view.SetActive(false);  // shown by the selector, which also starts its ad
  Card(view, ColorType::Field);
  constexpr float kPadding = kStyle.paddings.card;
  constexpr float kLeft = -kSize.x / 2 + kPadding;
  constexpr float kColumn = over.column;
  auto& title = Caption(view, "Title", {{kLeft + kColumn / 2, over.titleY}, {kColumn, over.titleHeight}}, "Game over",
                        kStyle.fonts.heading, true);
  title.align = engine::ui::Text::Align::Left;
  // The best beaten in this game: a badge on the card's top edge.
  NewBestPill(view, "NewBest", {{kLeft + over.badgeWidth / 2, kSize.y / 2}, {over.badgeWidth, kStyle.controls.pill}});
  // The final score and the best, one row each under the title: a caption,
  // then the number in a box that reaches to the button, wide enough for any
  // score at a readable size.
  constexpr Vec2 kButton = over.button;
  constexpr float kCaptionWidth = over.captionWidth;
  constexpr float kValueGap = over.valueGap;
  constexpr float kValueLeft = kLeft + kCaptionWidth + kValueGap;
  constexpr float kValueRight = kSize.x / 2 - kPadding - kButton.x - kValueGap;
  constexpr float kRowHeight = over.rowHeight;
  const struct {
    const char* name;
    const char* caption;
    float y;
  } values[] = {{"Score", "SCORE", over.firstRowY}, {"Best", "BEST", over.firstRowY - kRowHeight}};
  for (const auto& v : values) {
    auto& caption = Caption(view, std::string(v.name) + "Caption",
                            {{kLeft + kCaptionWidth / 2, v.y}, {kCaptionWidth, kRowHeight}}, v.caption,
                            kStyle.fonts.small, true, ColorType::Text, kStyle.shades.caption);
    caption.align = engine::ui::Text::Align::Left;
    auto& value = Caption(view, v.name,
                          {{(kValueLeft + kValueRight) / 2, v.y}, {kValueRight - kValueLeft, kRowHeight}}, "0",
                          kStyle.fonts.finalScore, true);
    value.align = engine::ui::Text::Align::Left;
    if (v.name == std::string("Score"))
      value.gameObject().AddComponent<ScoreCounter>();
    else
      value.gameObject().AddComponent<TopScoreCounter>();
  }
  // The new game above, the scores of the games played under it.
  constexpr float kButtonX = kSize.x / 2 - kPadding - kButton.x / 2;
  constexpr float kButtonY = (kButton.y + over.buttonGap) / 2;
  auto& again = WideButton(view, "NewGame", {{kButtonX, kButtonY}, kButton}, "New game", ColorType::Sprite, 3,
                           art::RestartIcon());
  again.gameObject().AddComponent<RestartButton>();
  WideButton(view, "Scores", {{kButtonX, -kButtonY}, kButton}, "Scores", ColorType::Empty, 0, art::CrownIcon());
  view.AddComponent<GameOverAds>();
  // Follows the game from its start, so it sits on the always-shown parent.
  auto& beaten = overlays.AddComponent<NewBestMark>();
  beaten.mark = view.Find("NewBest");
  return view;
}

MonetizeButton& PurchaseGroup(GameObject& sheet, const Placement& at) {
  auto& group = Node(sheet, "Purchase", at);
  auto& purchase = group.AddComponent<MonetizeButton>();
  const Placement whole{{0, 0}, at.size};
  purchase.buy = &WideButton(group, "Buy", whole, "Buy", ColorType::Sprite, 3, art::CoinIcon());
  purchase.watchAds = &WideButton(group, "WatchAd", whole, "Watch ad", ColorType::Sprite, 3, art::AdsIcon());
  purchase.getCoins = &WideButton(group, "GetCoins", whole, "Get coins", ColorType::Sprite, 2, art::AdsIcon());

  // No rewarded ad ready yet: a turning ring and a quiet caption on an idle face.
  auto& loading = Node(group, "Loading", whole);
  Card(loading, ColorType::Empty, -1, kStyle.radii.button);
  const auto& controls = kStyle.controls;
  const float ring = at.size.y * controls.spinnerShare;
  Icon(loading, "Spinner", {{-at.size.x / 2 + at.size.y * controls.spinnerCentreShare, 0}, {ring, ring}}, art::SpinnerIcon(),
       ColorType::Text)
      .gameObject()
      .AddComponent<Spinner>();
  Caption(loading, "Label", {{ring * controls.spinnerLabelShare, 0}, {at.size.x - 2 * ring, at.size.y}}, "Loading ad...",
          at.size.y * kStyle.fonts.labelShare, true, ColorType::Text, kStyle.shades.caption);
  purchase.loading = &loading;

  auto& caption = group.AddComponent<PurchaseCaption>();
  caption.purchase = &purchase;
  auto label = [](Button* button) { return button->gameObject().Find("Label")->GetComponent<engine::ui::Text>(); };
  caption.buyText = label(purchase.buy.Get());
  caption.watchAdsText = label(purchase.watchAds.Get());
  caption.getCoinsText = label(purchase.getCoins.Get());
  return purchase;
}

// The theme panel's shade leaves a window over the shrunk board, so the theme
// being tried shows on a real board; the rest of the screen fades into the
// background colour. The whole screen still takes the taps.
GameObject& WindowedBackdrop(GameObject& content, GameSelector& selector, float alpha) {
  auto& backdrop = Fill(content, "Backdrop");
  backdrop.AddComponent<engine::ui::Image>();
  Theme(backdrop, ColorType::Background, 0, 0);
  auto& window = backdrop.AddComponent<BoardWindow>();
  window.selector = &selector;
  for (const char* name : {"Below", "Above", "Left", "Right"}) {
    auto& part = Node(backdrop, name, {{0, 0}, {0, 0}, kBottomLeft});
    part.AddComponent<engine::ui::Image>().raycastTarget = false;
    Theme(part, ColorType::Background, 0, alpha);
    window.shades.emplace_back(&part);
  }
  return backdrop;
}

ThemePanel& ThemesView(GameObject& overlays, Toggle& opener, GameSelector& selector) {
  auto& holder = Fill(overlays, "ThemePanel");
  auto& content = Fill(holder, "Sheet");
  content.SetActive(false);
  GameObject& shade = WindowedBackdrop(content, selector, kStyle.shades.boardWindow);

  // A card under the board window: a header (title, close), the tiles, and
  // one row for whichever of "Use" and the purchase controls applies.
  constexpr const auto& look = kStyle.themePanel;
  constexpr float kPadding = kStyle.paddings.card;
  constexpr float kSheetWidth = kWidth - 2 * kStyle.margins.screen;
  constexpr float kHeader = look.header;
  constexpr float kGap = look.headerGap;
  constexpr float kTiles = kStyle.themeTile.size.y + look.tileFrame;  // and the current tile's frame
  constexpr float kRow = look.row;
  constexpr float kHeight = kPadding + kHeader + kGap + kTiles + kPadding + kRow + kPadding;
  constexpr float kTop = kHeight / 2;
  // Over the controls: in the HUD column, beside the board in landscape.
  constexpr Vec2 kCardCentre{kMiddle, kStyle.margins.sheetBottom + kHeight / 2};
  auto& sheet = Node(content, "Card", InHudColumn({kCardCentre, {kSheetWidth, kHeight}, kBottomLeft}));
  Card(sheet, ColorType::Field).raycastTarget = true;

  constexpr float kHeaderY = kTop - kPadding - kHeader / 2;
  constexpr float kTitleWidth = look.titleWidth;
  auto& title =
      Caption(sheet, "Title", {{-kSheetWidth / 2 + kPadding + kTitleWidth / 2, kHeaderY}, {kTitleWidth, kHeader}},
              "Themes", kStyle.fonts.heading, true);
  title.align = engine::ui::Text::Align::Left;
  // A child of the sheet, where the Escape key and scripts look for it, placed
  // in the card's header.
  auto& close = RoundButton(content, "Close",
                            InHudColumn({{kCardCentre.x + kSheetWidth / 2 - kPadding - kHeader / 2, kCardCentre.y + kHeaderY},
                                         {kHeader, kHeader},
                                         kBottomLeft}),
                            art::CloseIcon());
  // The close button sits on the card's own colour: a darker disc reads as a control.
  close.gameObject().GetComponent<SetThemeColor>()->colorType = ColorType::Empty;

  constexpr float kTilesY = kHeaderY - kHeader / 2 - kGap - kTiles / 2;
  auto& tiles = Node(sheet, "Tiles", {{0, kTilesY}, {kSheetWidth - 2 * kPadding, kTiles}});
  auto& grid = tiles.AddComponent<TileGrid>();
  grid.columns = look.columns;
  grid.spacing = look.tileSpacing;

  constexpr float kRowY = kTilesY - kTiles / 2 - kPadding - kRow / 2;
  const Placement row{{0, kRowY}, {look.rowWidth, kRow}};
  auto& play = WideButton(sheet, "Play", row, "Use", ColorType::Sprite, 3, art::CheckIcon());
  auto& purchase = PurchaseGroup(sheet, row);

  auto& panel = holder.AddComponent<ThemePanel>();
  panel.showToggle = &opener;
  panel.content = &content;
  panel.hideButtons = {&close, &play};  // using a theme closes the panel, which keeps it
  panel.themePreviewPrefab = ThemeTilePrefab();
  panel.themePreviewParent = &tiles;
  panel.playButton = &play.gameObject();
  panel.monetizeButton = &purchase;
  shade.AddComponent<PanelShade>().panel = &panel;
  return panel;
}

GameObject& FieldBlocker(GameObject& overlays) {
  // Covers the shown game's board and what belongs to it (the selector
  // places it); transparent, it only takes taps.
  const auto& cover = kStyle.fieldBlocker;
  auto& blocker = Node(overlays, "FieldBlocker", {{kMiddle, cover.y}, {kWidth, cover.height}, kBottomLeft});
  auto& image = blocker.AddComponent<engine::ui::Image>();
  image.color = {0, 0, 0, 0};
  blocker.SetActive(false);
  return blocker;
}

// ------------------------------------------------------------- the scene

void BuildMain(Scene& scene, const GameCatalogue& catalogue) {
  auto& camera = scene.CreateObject("Camera");
  camera.AddComponent<engine::ui::Camera>();
  camera.AddComponent<SetCameraColor>();

  auto& ads = scene.CreateObject("AdsController").AddComponent<AdsController>();

  auto& screen = Root(scene, "Screen", 0);
  auto& background = Fill(screen, "Background");
  background.AddComponent<engine::ui::Image>().raycastTarget = false;
  Theme(background, ColorType::Background);

  Controls controls;
  BuildHud(screen, controls);
  BuildNavigation(screen, controls, static_cast<int>(catalogue.size()));
  BuildControls(screen, controls);
  BuildBanner(screen, ads);

  // Drawn over the game, which the selector adds as a top-level object of
  // sorting order 0 after everything built here.
  auto& overlays = Root(scene, "Overlays", 10);
  GameObject& blocker = FieldBlocker(overlays);
  GameObject& gameOver = GameOverView(overlays);
  Dialog restart = ConfirmDialog(overlays, "RestartConfirm", *controls.restart, "New game?",
                                 "The board you are playing will be lost.", "Restart");
  restart.confirm->AddComponent<RestartButton>();
  Dialog quit = ConfirmDialog(overlays, "QuitConfirm", *controls.quit, "Leave the game?",
                              "Your boards and coins are saved.", "Quit");
  quit.confirm->AddComponent<QuitButton>();
  Panel& pause = PauseMenu(overlays, *controls.pause);

  // Made before the theme panel, whose window follows the game it shows;
  // the selector builds its first game when its object is created, after
  // the scene is built.
  auto& selectorObject = scene.CreateObject("GameSelector");
  auto& selector = selectorObject.AddComponent<GameSelector>();
  selectorObject.AddComponent<ScreenArranger>().selector = &selector;
  ThemePanel& themes = ThemesView(overlays, *controls.themes, selector);
  HowToPanel& howTo = HowToView(overlays, *controls.help, selector);
  ScoresPanel& scores = ScoresView(overlays, *controls.scores, selector);
  // From the game-over card, the game just finished is marked among the best.
  gameOver.Find("Scores")->GetComponent<Button>()->Clicked.Subscribe(scores, [&scores] { scores.OpenWithLatest(); });
  auto& title = controls.gameName->gameObject().AddComponent<GameTitle>();
  title.selector = &selector;
  title.label = controls.gameName;
  selector.gamePresets = catalogue;
  selector.navigation = controls.navigation;
  selector.fieldBlocker = &blocker;
  selector.next = controls.next;
  selector.previous = controls.previous;
  selector.toggles = controls.pages;
  selector.restartButton = controls.restartControl;
  selector.priceLabel = controls.gamePrice;
  selector.monetizeButton = controls.gamePurchase;
  selector.gameOver = &gameOver;
  // Every view that opens over the board shrinks and pauses the game.
  for (Toggle* opener : {controls.restart, controls.pause, controls.themes, controls.quit, controls.help, controls.scores})
    opener->ValueChanged.Subscribe(selector, [&selector](bool open) { selector.MinimizeCurrentGame(open); });

  auto& keys = scene.CreateObject("Keys").AddComponent<EscapeKey>();
  keys.panels = {&scores, &howTo, &themes, restart.panel, quit.panel, &pause};
  keys.pauseToggle = controls.pause;
  auto& shortcuts = keys.gameObject().AddComponent<ShortcutKeys>();
  shortcuts.panels = keys.panels;
  using engine::Key;
  shortcuts.shortcuts = {
      {Key::PageUp, {}, controls.previous},     {Key::PageDown, {}, controls.next},
      {Key::T, controls.themes, {}},            {Key::P, controls.pause, {}},
      {Key::M, {}, controls.sound},             {Key::R, controls.restart, {}},
      {Key::Backspace, {}, controls.undo},      {Key::Undo, {}, controls.undo},
      {Key::H, controls.help, {}},              {Key::F1, controls.help, {}},
  };
  auto& focus = keys.gameObject().AddComponent<FocusPause>();
  focus.selector = &selector;
  focus.pauseToggle = controls.pause;

  BuildSaveNotice(scene, catalogue);
}

}  // namespace

void RegisterMainScene(engine::Runtime& runtime, const GameCatalogue& catalogue) {
  runtime.RegisterScene(kMainScene, [catalogue](Scene& scene) { BuildMain(scene, catalogue); });
}

}  // namespace numbricks::content
