/*
 * Pairs save keys with words for the player: progress first, then the games' boards, their scores,
 * the two settings and the how-tos. Three games give 12 entries.
 */
#include "content/saved_parts.h"

#include "content/how_to_panel.h"
#include "hud/sfx_button.h"
#include "progress/game_scores.h"
#include "progress/reduced_motion.h"
#include "progress/user_progress.h"

namespace numbricks::content {

std::vector<SavedPart> SavedParts(const GameCatalogue& catalogue) {
  std::vector<SavedPart> parts{{UserProgress::kKey, "your coins and purchases"}};
  for (const GamePreset& game : catalogue) parts.push_back({game.name, "the " + game.displayName + " board and best"});
  for (const GamePreset& game : catalogue)
    parts.push_back({GameScores::KeyOf(game.name), "the " + game.displayName + " scores"});
  parts.push_back({SfxButton::kKey, "the sound setting"});
  parts.push_back({ReducedMotion::kKey, "the motion setting"});
  // The key differs for each game but the words don't, so this description repeats once per game.
  for (const GamePreset& game : catalogue) parts.push_back({HowToPanel::SeenKey(game.name), "which how-tos were seen"});
  return parts;
}

}  // namespace numbricks::content
