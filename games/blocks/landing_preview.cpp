/*
 * Draws the marks from a pool of images that grows on demand and is not shrunk: Show uses the
 * first ones for the cells it is given and switches off the rest, and Hide switches off all of
 * them.
 */
#include "games/blocks/landing_preview.h"

#include "engine/core/scene.h"

namespace numbricks {

void LandingPreview::Show(const std::vector<engine::Vec2>& landing, const std::vector<engine::Vec2>& clearing,
                          engine::Rgba colour) {
  landing_ = landing;
  clearing_ = clearing;
  // Bricks placed since the last time were added after the preview.
  gameObject().SetAsLastSibling();
  std::size_t used = 0;
  auto place = [&](const std::vector<engine::Vec2>& positions, engine::Rgba tint) {
    for (engine::Vec2 position : positions) {
      engine::ui::Image& mark = Mark(used++);
      mark.rectTransform().anchoredPosition = position;
      mark.color = tint;
      mark.gameObject().SetActive(true);
    }
  };
  place(landing, colour.WithAlpha(landingAlpha));
  // Placed after the landing marks, these take later images of the pool, which are later siblings;
  // a cell in both lists gets both marks.
  place(clearing, clearingColor);
  for (std::size_t i = used; i < marks_.size(); ++i)
    if (auto* mark = marks_[i].Get()) mark->gameObject().SetActive(false);
}

void LandingPreview::Hide() {
  // Two empty lists mean the marks are already off, so repeated calls while a figure is held off
  // the board do no work.
  if (landing_.empty() && clearing_.empty()) return;
  landing_.clear();
  clearing_.clear();
  for (const auto& ref : marks_)
    if (auto* mark = ref.Get()) mark->gameObject().SetActive(false);
}

engine::ui::Image& LandingPreview::Mark(std::size_t index) {
  while (marks_.size() <= index) {
    engine::GameObject& object = gameObject().GetScene().CreateObject("Mark", &gameObject());
    object.rect.SetAnchors({0, 0});
    object.rect.sizeDelta = cellSize;
    auto& image = object.AddComponent<engine::ui::Image>();
    image.sprite = cellSprite;
    image.type = engine::ui::Image::Type::Sliced;
    // Marks are looks only: the pointer goes through them to the board.
    image.raycastTarget = false;
    marks_.emplace_back(&image);
  }
  return *marks_[index].Get();
}

}  // namespace numbricks
