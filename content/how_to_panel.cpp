#include "content/how_to_panel.h"

#include "content/key_help.h"
#include "progress/user_progress.h"
#include "themes/set_theme_color.h"
#include "themes/theme_controller.h"

namespace numbricks::content {

void HowToPanel::SetUp() {
  Panel::SetUp();
  for (const auto& ref : keyLines) sceneKeys_.push_back(ref ? ref->text : "");
  GameSelector* carousel = selector.Get();
  if (!carousel) return;
  // The carousel may have shown its first game before this panel existed.
  if (const GamePreset* shown = carousel->CurrentPreset()) OnGameChanged(*shown);
  carousel->GameChanged.Subscribe(*this, [this](const GamePreset& game) { OnGameChanged(game); });
}

void HowToPanel::OnGameChanged(const GamePreset& game) {
  Fill(game);
  // A game without rules to tell has no how-to to show.
  if (game.howTo.rules.empty() || UserProgress::Current(runtime()).GetSetting(SeenKey(game.name), 0) != 0) return;
  // Opened in the next frame, once the carousel has finished showing the
  // game: opening shrinks that game's board behind the panel.
  const std::string id = game.name;
  StartTask([this, id, waited = false]() mutable {
    if (!waited) {
      waited = true;
      return false;
    }
    if (auto* toggle = showToggle.Get(); toggle && shownId_ == id && !toggle->IsOn()) toggle->SetIsOn(true);
    return true;
  });
}

void HowToPanel::Fill(const GamePreset& game) {
  shownId_ = game.name;
  if (auto* text = title.Get()) text->text = game.displayName;
  for (std::size_t i = 0; i < ruleLines.size(); ++i) {
    if (auto* line = ruleLines[i].Get()) line->text = i < game.howTo.rules.size() ? game.howTo.rules[i] : "";
  }
  FillPicture(game);
  const std::vector<std::string> own = HowToKeyLines(game, keyLines.size());
  const std::vector<std::string>& keys = own.empty() ? sceneKeys_ : own;
  for (std::size_t i = 0; i < keyLines.size(); ++i)
    if (auto* line = keyLines[i].Get()) line->text = i < keys.size() ? keys[i] : "";
}

namespace {

// A tile of the picture (the brick behind a number text, its parent): shown
// or not, at x, its face and number in the colour of colorIndex.
void ShowTile(engine::ui::Text& number, bool shown, float x, int colorIndex, const ThemeRef& theme) {
  engine::GameObject* brick = number.gameObject().Parent();
  if (!brick) return;
  brick->SetActive(shown);
  if (!shown) return;
  brick->rect.anchoredPosition.x = x;
  for (engine::GameObject* part : {brick, &number.gameObject()})
    if (auto* color = part->GetComponent<SetThemeColor>()) {
      color->index = colorIndex;
      if (theme) color->UpdateColor(*theme);
    }
}

}  // namespace

void HowToPanel::FillPicture(const GamePreset& game) {
  const HowTo& howTo = game.howTo;
  const bool picture = !howTo.before.empty();
  auto colorOf = [&](int number) { return howTo.colorIndex ? howTo.colorIndex(number) : 0; };
  const ThemeRef& theme = ThemeController::Instance(runtime()).CurrentTheme();
  // The row: the tiles before, the arrow in half a tile's room, the tile after.
  const std::size_t count = std::min(howTo.before.size(), beforeTiles.size());
  const float width = tileStep * static_cast<float>(count) + tileSize * 1.5f;
  const float left = -width / 2 + tileSize / 2;
  for (std::size_t i = 0; i < beforeTiles.size(); ++i) {
    auto* tile = beforeTiles[i].Get();
    if (!tile) continue;
    const bool shown = i < count;
    if (shown) tile->text = std::to_string(howTo.before[i]);
    ShowTile(*tile, shown, left + tileStep * static_cast<float>(i), shown ? colorOf(howTo.before[i]) : 0, theme);
  }
  const float arrowX = left + tileStep * static_cast<float>(count) - tileSize * 0.25f;
  if (auto* tile = afterTile.Get()) {
    tile->text = std::to_string(howTo.after);
    ShowTile(*tile, picture, arrowX + tileSize * 0.75f, colorOf(howTo.after), theme);
  }
  if (auto* shown = arrow.Get()) {
    shown->SetActive(picture);
    shown->rect.anchoredPosition.x = arrowX;
  }
  FitCard(picture);
}

void HowToPanel::FitCard(bool picture) {
  engine::GameObject* box = card.Get();
  const float lower = picture ? 0 : pictureRow;
  const float change = lower - rowTakenOut_;
  if (!box || change == 0) return;
  rowTakenOut_ = lower;
  // The card keeps its bottom edge; its parts are placed from its centre,
  // which moves down by half the change, so they move up by as much to stay
  // where they are, all but the title, which comes down by the whole row.
  box->rect.sizeDelta.y -= change;
  box->rect.anchoredPosition.y -= change / 2;
  for (engine::GameObject* part : box->Children()) part->rect.anchoredPosition.y += change / 2;
  if (auto* text = title.Get()) text->gameObject().rect.anchoredPosition.y -= change;
}

void HowToPanel::Show() {
  if (GameSelector* carousel = selector.Get())
    if (const GamePreset* shown = carousel->CurrentPreset()) Fill(*shown);
  Panel::Show();
}

void HowToPanel::Hide() {
  Panel::Hide();
  if (!shownId_.empty()) UserProgress::Current(runtime()).SetSetting(SeenKey(shownId_), 1);
}

}  // namespace numbricks::content
