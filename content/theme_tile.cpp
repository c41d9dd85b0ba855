/*
 * Builds the object tree of one theme tile and wraps it in a prefab whose build function fills the
 * root it is given. The parts that show or mark a theme are handed to a ThemePreview on the root
 * as they are made, while the name and the coin mark go to a TileCaption that points back at that
 * preview. No theme is chosen here, so the name, price and brick colours stay unset until the tile
 * gets one.
 */
#include "content/theme_tile.h"

#include "art/icons.h"
#include "art/sprites.h"
#include "content/tile_caption.h"
#include "games/template/widgets.h"
#include "engine/core/scene.h"
#include "engine/ui/screen_style.h"
#include "themes/theme_preview.h"

namespace numbricks::content {

namespace {

constexpr const engine::ui::ScreenStyle::ThemeTile& kTile = engine::ui::kScreenStyle.themeTile;
constexpr float kBrickStep = kTile.brickStep;

// Shows a sprite in its own proportions inside the box of at. It takes no hits, so a tap on a
// price mark still reaches the button on the face.
engine::ui::Image& Picture(engine::GameObject& parent, const char* name, const Placement& at,
                           engine::ui::SpriteRef sprite) {
  auto& object = Node(parent, name, at);
  auto& image = object.AddComponent<engine::ui::Image>();
  image.sprite = std::move(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

void BuildTile(engine::GameObject& root) {
  auto& tile = root.AddComponent<ThemePreview>();
  const engine::Vec2 size = kTile.size;

  // The current theme's mark: a frame in the screen's text colour behind the tile.
  auto& frame = Node(root, "Frame", {{0, 0}, size + engine::Vec2{kTile.frame, kTile.frame}});
  // The frame is larger than the tile by kTile.frame in total, so half of that shows on each side.
  Card(frame, ColorType::Text, -1, kTile.frameRadius);
  tile.checkMarks.emplace_back(&frame);

  auto& face = Node(root, "Tap", {{0, 0}, size});
  auto& faceImage = face.AddComponent<engine::ui::Image>();
  faceImage.sprite = art::RoundedRectSprite(kTile.faceSprite, kTile.faceRadius);
  faceImage.type = engine::ui::Image::Type::Sliced;
  tile.button = &face.AddComponent<engine::ui::Button>();
  tile.background.emplace_back(&faceImage);

  auto& name = Node(face, "Name", {{0, kTile.nameY}, {size.x - kTile.nameInset, kTile.nameHeight}});
  auto& nameText = name.AddComponent<engine::ui::Text>();
  nameText.fontSize = engine::ui::kScreenStyle.fonts.tileName;
  nameText.bold = true;

  // Four bricks in a square, the tile theme's first brick colours.
  int i = 0;
  // Upper row first, each row from left to right: Brick0 is top left and Brick3 bottom right, and
  // tile.bricks keeps that order. With a step of 40 the centres lie 20 either side of the middle.
  for (float y : {kBrickStep / 2, -kBrickStep / 2}) {
    for (float x : {-kBrickStep / 2, kBrickStep / 2}) {
      auto& cell = Node(face, "Brick" + std::to_string(i++), {{x, y + kTile.blockY}, {kTile.brick, kTile.brick}});
      auto& image = cell.AddComponent<engine::ui::Image>();
      image.sprite = art::RoundedRectSprite(kTile.brickSprite, kTile.brickRadius);
      image.type = engine::ui::Image::Type::Sliced;
      image.raycastTarget = false;
      tile.bricks.emplace_back(&image);
    }
  }

  // The price: a kind mark, then the number still to pay.
  auto& price = Node(face, "Price", {{kTile.priceX, kTile.priceY}, kTile.priceSize});
  auto& priceText = price.AddComponent<engine::ui::Text>();
  priceText.fontSize = engine::ui::kScreenStyle.fonts.caption;
  priceText.bold = true;
  priceText.align = engine::ui::Text::Align::Left;
  tile.price = &priceText;
  const engine::Vec2 mark{kTile.markX, kTile.priceY};
  // Both marks sit on the same spot before the price, so only one may show at a time; the coin
  // therefore starts hidden.
  tile.ads = &Picture(face, "Ads", {mark, kTile.adsMark}, art::AdsIcon());
  auto& coin = Picture(face, "Coin", {mark, {kTile.coinMark, kTile.coinMark}}, art::CoinIcon());
  coin.gameObject().SetActive(false);

  // The badge's centre, set in from the top right corner: a 200 by 240 tile with an inset of 10
  // gives (90, 110).
  const engine::Vec2 corner = size / 2 - engine::Vec2{kTile.checkInset, kTile.checkInset};
  auto& badge = Node(root, "Check", {corner, {kTile.check, kTile.check}});
  auto& disc = badge.AddComponent<engine::ui::Image>();
  disc.sprite = art::CircleSprite(static_cast<int>(kTile.check));
  disc.raycastTarget = false;
  Theme(badge, ColorType::Text);
  Icon(badge, "Mark", {{0, 0}, {kTile.checkMark, kTile.checkMark}}, art::CheckIcon(), ColorType::Background);
  tile.checkMarks.emplace_back(&badge);

  auto& caption = root.AddComponent<TileCaption>();
  caption.tile = &tile;
  caption.name = &nameText;
  caption.coinIcon = &coin;
}

}  // namespace

engine::PrefabRef ThemeTilePrefab() {
  auto prefab = std::make_shared<engine::Prefab>();
  prefab->name = "ThemeTile";
  // TileGrid measures its children by sizeDelta, so the root itself must carry the tile's size;
  // BuildTile sizes only the parts below it.
  prefab->rect.sizeDelta = kTile.size;
  prefab->build = BuildTile;
  return prefab;
}

}  // namespace numbricks::content
