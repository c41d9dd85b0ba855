/*
 * Fills a runtime with assets, scenes, ad look, focus ring and canvas shape. The shared assets go
 * in first, then those of the games, and the scenes after them, so that a scene's builder finds
 * what it names.
 */
#include "content/content.h"

#include "content/ad_look.h"
#include "content/focus_ring.h"
#include "games/template/board_template.h"
#include "content/game_scene.h"
#include "content/main_scene.h"
#include "art/sounds.h"
#include "content/themes.h"
#include "engine/core/runtime.h"
#include "engine/ui/keyboard_focus.h"
#include "engine/ui/screen_style.h"

namespace numbricks::content {

void RegisterContent(engine::Runtime& runtime, const GameCatalogue& catalogue) {
  engine::Assets& assets = runtime.GetAssets();
  art::RegisterSounds(assets);
  RegisterThemes(assets);
  RegisterGameAssets(assets);
  // The hook is optional; a preset without one brings no assets of its own.
  for (const GamePreset& game : catalogue)
    if (game.registerAssets) game.registerAssets(assets);
  RegisterGameScenes(runtime, catalogue);
  RegisterMainScene(runtime, catalogue);
  RegisterAdLook(runtime);
  engine::ui::KeyboardFocus::Current(runtime).ringTemplate = FocusRingPrefab();
  // A landscape window widens the canvas for the main screen's landscape arrangement.
  runtime.SetCanvasShape(engine::ui::kScreenStyle.canvas.Shape());
}

}  // namespace numbricks::content
