#include "content/theme_tile.h"

#include "art/icons.h"
#include "art/sprites.h"
#include "content/tile_caption.h"
#include "games/template/widgets.h"
#include "engine/core/scene.h"
#include "themes/theme_preview.h"

namespace numbricks::content {

namespace {

// The tile from top to bottom: name, a two by two block of bricks, price.
constexpr float kNameY = 96;
constexpr float kBlockY = 10;
constexpr float kPriceY = -92;
constexpr float kBrick = 56;
constexpr float kBrickStep = 64;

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
  const engine::Vec2 size = kThemeTileSize;

  // The current theme's mark: a frame in the screen's text colour behind the tile.
  auto& frame = Node(root, "Frame", {{0, 0}, size + engine::Vec2{16, 16}});
  Card(frame, ColorType::Text, -1, 32);
  tile.checkMarks.emplace_back(&frame);

  auto& face = Node(root, "Tap", {{0, 0}, size});
  auto& faceImage = face.AddComponent<engine::ui::Image>();
  faceImage.sprite = art::RoundedRectSprite(72, 24);
  faceImage.type = engine::ui::Image::Type::Sliced;
  tile.button = &face.AddComponent<engine::ui::Button>();
  tile.background.emplace_back(&faceImage);

  auto& name = Node(face, "Name", {{0, kNameY}, {size.x - 16, 40}});
  auto& nameText = name.AddComponent<engine::ui::Text>();
  nameText.fontSize = 26;
  nameText.bold = true;

  // Four bricks in a square, the tile theme's first brick colours.
  int i = 0;
  for (float y : {kBrickStep / 2, -kBrickStep / 2}) {
    for (float x : {-kBrickStep / 2, kBrickStep / 2}) {
      auto& cell = Node(face, "Brick" + std::to_string(i++), {{x, y + kBlockY}, {kBrick, kBrick}});
      auto& image = cell.AddComponent<engine::ui::Image>();
      image.sprite = art::RoundedRectSprite(48, 12);
      image.type = engine::ui::Image::Type::Sliced;
      image.raycastTarget = false;
      tile.bricks.emplace_back(&image);
    }
  }

  // The price: a kind mark, then the number still to pay.
  auto& price = Node(face, "Price", {{40, kPriceY}, {112, 44}});
  auto& priceText = price.AddComponent<engine::ui::Text>();
  priceText.fontSize = 36;
  priceText.bold = true;
  priceText.align = engine::ui::Text::Align::Left;
  tile.price = &priceText;
  tile.ads = &Picture(face, "Ads", {{-40, kPriceY}, {40, 32}}, art::AdsIcon());
  auto& coin = Picture(face, "Coin", {{-40, kPriceY}, {36, 36}}, art::CoinIcon());
  coin.gameObject().SetActive(false);

  auto& badge = Node(root, "Check", {{size.x / 2 - 10, size.y / 2 - 10}, {52, 52}});
  auto& disc = badge.AddComponent<engine::ui::Image>();
  disc.sprite = art::CircleSprite(52);
  disc.raycastTarget = false;
  Theme(badge, ColorType::Text);
  Icon(badge, "Mark", {{0, 0}, {30, 30}}, art::CheckIcon(), ColorType::Background);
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
  prefab->rect.sizeDelta = kThemeTileSize;
  prefab->build = BuildTile;
  return prefab;
}

}  // namespace numbricks::content
