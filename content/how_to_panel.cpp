#include "content/how_to_panel.h"

#include "content/key_help.h"
#include "progress/user_progress.h"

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
  for (std::size_t i = 0; i < beforeTiles.size(); ++i) {
    auto* tile = beforeTiles[i].Get();
    if (!tile) continue;
    const bool shown = i < game.howTo.before.size();
    if (shown) tile->text = std::to_string(game.howTo.before[i]);
    // The tile is the text's parent: the brick behind the number.
    if (auto* brick = tile->gameObject().Parent()) brick->SetActive(shown);
  }
  const bool picture = !game.howTo.before.empty();
  if (auto* tile = afterTile.Get()) {
    tile->text = std::to_string(game.howTo.after);
    if (auto* brick = tile->gameObject().Parent()) brick->SetActive(picture);
  }
  if (auto* shown = arrow.Get()) shown->SetActive(picture);
  const std::vector<std::string> own = HowToKeyLines(game, keyLines.size());
  const std::vector<std::string>& keys = own.empty() ? sceneKeys_ : own;
  for (std::size_t i = 0; i < keyLines.size(); ++i)
    if (auto* line = keyLines[i].Get()) line->text = i < keys.size() ? keys[i] : "";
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
