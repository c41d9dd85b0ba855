/*
 * Writes the shown game's display name on creation, in case the carousel already has one, and
 * again on each GameChanged.
 */
#include "content/game_title.h"

namespace numbricks::content {

void GameTitle::OnCreate() {
  GameSelector* carousel = selector.Get();
  if (!carousel) return;
  if (const GamePreset* shown = carousel->CurrentPreset()) Show(*shown);
  carousel->GameChanged.Subscribe(*this, [this](const GamePreset& game) { Show(game); });
}

void GameTitle::Show(const GamePreset& game) {
  if (auto* text = label.Get()) text->text = game.displayName;
}

}  // namespace numbricks::content
