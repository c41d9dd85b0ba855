#include "content/theme_tile.h"

#include "content/icons.h"
#include "content/sprites.h"
#include "content/widgets.h"
#include "engine/scene.h"
#include "themes/theme_preview.h"

namespace numbricks::content {

namespace {

void BuildTile(engine::GameObject& root) {
  auto& tile = root.AddComponent<ThemePreview>();
  const engine::Vec2 size = kThemeTileSize;

  // The current theme's mark: a frame in the screen's text colour behind the tile.
  auto& frame = Node(root, "Frame", {{0, 0}, size + engine::Vec2{12, 12}});
  Card(frame, ColorType::Text, -1, 40);
  tile.checkMarks.emplace_back(&frame);

  auto& face = Node(root, "Tap", {{0, 0}, size});
  auto& faceImage = face.AddComponent<engine::ui::Image>();
  faceImage.sprite = RoundedRectSprite(108, 36);
  faceImage.type = engine::ui::Image::Type::Sliced;
  tile.button = &face.AddComponent<engine::ui::Button>();
  tile.background.emplace_back(&faceImage);

  // Four bricks in a square, the tile theme's first brick colours.
  const float brick = 84;
  const float step = 96;
  int i = 0;
  for (float y : {step / 2, -step / 2}) {
    for (float x : {-step / 2, step / 2}) {
      auto& cell = Node(face, "Brick" + std::to_string(i++), {{x, y + 34}, {brick, brick}});
      auto& image = cell.AddComponent<engine::ui::Image>();
      image.sprite = RoundedRectSprite(84, 18);
      image.type = engine::ui::Image::Type::Sliced;
      image.raycastTarget = false;
      tile.bricks.emplace_back(&image);
    }
  }

  auto& price = Node(face, "Price", {{16, -108}, {150, 56}});
  auto& priceText = price.AddComponent<engine::ui::Text>();
  priceText.fontSize = 44;
  priceText.bold = true;
  tile.price = &priceText;
  auto& ads = Node(face, "Ads", {{-58, -108}, {52, 40}});
  auto& adsImage = ads.AddComponent<engine::ui::Image>();
  adsImage.sprite = AdsIcon();
  adsImage.preserveAspect = true;
  adsImage.raycastTarget = false;
  tile.ads = &adsImage;

  auto& badge = Node(root, "Check", {{size.x / 2 - 22, size.y / 2 - 22}, {64, 64}});
  auto& disc = badge.AddComponent<engine::ui::Image>();
  disc.sprite = CircleSprite(64);
  disc.raycastTarget = false;
  Theme(badge, ColorType::Text);
  Icon(badge, "Mark", {{0, 0}, {40, 40}}, CheckIcon(), ColorType::Background);
  tile.checkMarks.emplace_back(&badge);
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
