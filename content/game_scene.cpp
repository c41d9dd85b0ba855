/*
 * Registers one scene per preset under the preset's name; its builder sets up a themed camera, a
 * canvas with a background, and the game itself.
 */
#include "content/game_scene.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/camera.h"
#include "engine/ui/graphic.h"
#include "progress/user_progress.h"
#include "themes/set_camera_color.h"
#include "themes/set_theme_color.h"

namespace numbricks::content {
namespace {

void BuildGameScene(engine::Scene& scene, const GamePreset& game) {
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<engine::ui::Camera>();
  camera.AddComponent<SetCameraColor>();
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.rect.Stretch();
  canvas.AddComponent<engine::ui::Canvas>();

  engine::GameObject& background = scene.CreateObject("Background", &canvas);
  background.rect.Stretch();
  background.AddComponent<engine::ui::Image>().raycastTarget = false;
  background.AddComponent<SetThemeColor>().colorType = SetThemeColor::ColorType::Background;

  // The record kind is set before the game is instantiated, so code that runs on its creation
  // already meets the right one.
  UserProgress::Current(scene.GetRuntime()).SetRecordKind(game.name, game.recordKind);
  // A preset without a prefab leaves a scene with just the background.
  if (!game.gamePrefab) return;
  // The game's id is its object name: the key of its saved record.
  scene.Instantiate(*game.gamePrefab, &canvas).SetName(game.name);
}

}  // namespace

void RegisterGameScenes(engine::Runtime& runtime, const GameCatalogue& catalogue) {
  // Each builder holds its own copy of the preset, since it may run after catalogue is gone.
  for (const GamePreset& game : catalogue)
    runtime.RegisterScene(game.name, [game](engine::Scene& scene) { BuildGameScene(scene, game); });
}

}  // namespace numbricks::content
