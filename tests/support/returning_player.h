#pragma once
// Saves of a player who has played before: every game's how-to seen, so a
// scenario on the main screen starts on the board and not on a how-to.

#include "content/game_catalogue.h"
#include "content/how_to_panel.h"
#include "engine/core/preferences.h"

namespace testing_support {

inline void MarkHowTosSeen(engine::PreferencesStore& prefs,
                           const numbricks::content::GameCatalogue& games = numbricks::content::ShippedGames()) {
  for (const auto& game : games) prefs.SetInt(numbricks::content::HowToPanel::SeenKey(game.name), 1);
}

}  // namespace testing_support
